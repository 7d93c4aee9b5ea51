#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "QuietOptions.h"
#include "core/GuestQueue.h"
#include "core/Run.h"
#include "engine/Engine.h"

namespace {

GuestQueue::Guest MakeGuest(std::int32_t id) {
    auto guest = std::make_shared<GuestCFG>();
    guest->ID = id;
    return guest;
}

std::vector<std::int32_t> Ids(const std::vector<GuestQueue::Guest>& guests) {
    std::vector<std::int32_t> ids;
    for (const auto& guest : guests) {
        ids.push_back(guest->ID);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A saved list of handled guests is left out of the first pool, once every guest has loaded;
// a guest asked for meanwhile comes with the last load.
TEST(GuestQueue, TheFirstPoolWaitsForEveryGuestAndLeavesOutTheSavedOnes) {
    engine::Engine engine(QuietOptions());  // the pool's shuffle draws from it
    ::Run run;
    GuestQueue queue;
    queue.ExpectLoads(3);
    queue.StartFrom({101, 103}, run, engine.Rng());

    const bool awaited = queue.AwaitLoads();
    const bool early = queue.Loaded(MakeGuest(101));
    queue.Loaded(nullptr);  // a guest file that failed
    const bool last = queue.Loaded(MakeGuest(102));
    const GuestQueue::Guest next = queue.Next(run, engine.Rng());

    EXPECT_TRUE(awaited);
    EXPECT_FALSE(early);
    EXPECT_TRUE(last);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->ID, 102);
    EXPECT_EQ(run.Handled, (std::vector<std::int32_t>{101, 103}));
}

// A judged guest leaves the pool and joins the handled ones; a pool run dry is every guest
// again and the handled list starts over.
TEST(GuestQueue, AnEmptyPoolIsEveryGuestAgain) {
    engine::Engine engine(QuietOptions());
    ::Run run;
    GuestQueue queue;
    queue.ExpectLoads(2);
    queue.Loaded(MakeGuest(1));
    queue.Loaded(MakeGuest(2));
    queue.StartFrom({}, run, engine.Rng());

    queue.Leave(queue.Next(run, engine.Rng()), run);
    queue.Leave(queue.Next(run, engine.Rng()), run);
    const std::vector<std::int32_t> handled = run.Handled;
    const bool dry = queue.Pool().empty();
    const GuestQueue::Guest again = queue.Next(run, engine.Rng());

    EXPECT_EQ(Ids({MakeGuest(handled[0]), MakeGuest(handled[1])}),
              (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(dry);
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(Ids(queue.Pool()), (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(run.Handled.empty());
}

// Guests put in never go behind the last guest of the pool; into an empty pool at the front.
TEST(GuestQueue, InsertedGuestsComeBeforeTheLast) {
    GuestQueue queue;
    queue.Replace({MakeGuest(1), MakeGuest(2)});

    queue.Insert({MakeGuest(9)}, 10);
    queue.Insert({MakeGuest(8)}, -1);

    ASSERT_EQ(queue.Pool().size(), 4u);
    EXPECT_EQ(queue.Pool()[0]->ID, 8);
    EXPECT_EQ(queue.Pool()[2]->ID, 9);
    EXPECT_EQ(queue.Pool()[3]->ID, 2);
    GuestQueue empty;
    empty.Insert({MakeGuest(7)}, 3);
    EXPECT_EQ(empty.Pool().front()->ID, 7);
}

}  // namespace
