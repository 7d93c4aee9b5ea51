/*
 * Checks how engine::Broadcast treats its handler list when handlers come and go, both between
 * calls and from inside a running call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/Broadcast.h"

namespace {

TEST(Broadcast, CallsInSubscriptionOrderAndChangesDuringACallTakeEffectNextTime) {
    engine::Broadcast<int> broadcast;
    std::vector<std::string> calls;
    // Declared before the first handler because that lambda captures it by reference. The real
    // token is assigned once the second Subscribe returns, before Invoke makes the handler read
    // it.
    engine::Broadcast<int>::Token second = 0;
    broadcast.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        broadcast.Unsubscribe(second);  // still runs this time
        broadcast.Subscribe(
            [&](int w) { calls.push_back("late " + std::to_string(w)); });  // next time
    });
    second = broadcast.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });

    broadcast.Invoke(1);
    broadcast.Invoke(2);

    // The second Invoke adds another late handler, which would first run in a third call, so "late
    // 2" appears once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "first 2", "late 2"}));
}

TEST(Broadcast, UnsubscribeRemovesOnlyThatHandler) {
    engine::Broadcast<> broadcast;
    int a = 0, b = 0;
    const auto tokenA = broadcast.Subscribe([&] { ++a; });
    broadcast.Subscribe([&] { ++b; });

    broadcast.Unsubscribe(tokenA);
    broadcast.Unsubscribe(9999);  // unknown tokens are harmless
    broadcast.Invoke();

    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

}  // namespace
