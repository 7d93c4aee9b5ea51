/*
 * Checks how the player's record turns into stored text and back: the exact JSON of a fresh
 * record, what loading makes of damaged or partial text, and what saving and the two resets write
 * and announce. The cases that touch storage build their own engine with an in-memory store. They
 * tell written values from flushed ones, because loading may write a rescue copy but leaves the
 * flush to the next save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/io/MemoryPreferenceStore.h"
#include "save/DataExtentions.h"
#include "save/SaveLoad.h"

namespace {

// Compared character for character, so key order and item order count too, and a new field or
// changed default has to be entered here.
const std::string FreshJson =
    R"({"Session":{"Gold":10,"CurrentNight":0,"ScannerValue":3,"Treats":[{"Type":"Candy","Value":3},)"
    R"({"Type":"Cake","Value":3}],"DropoutsGuest":[]},"Shop":{"Items":[{"ID":"BannerItem1",)"
    R"("PurchasedIndices":[],"SaveIndex":0},{"ID":"BannerItem2","PurchasedIndices":[],"SaveIndex":0},)"
    R"({"ID":"BackgroundItem","PurchasedIndices":[],"SaveIndex":0},{"ID":"WindowItem",)"
    R"("PurchasedIndices":[],"SaveIndex":0},{"ID":"SpeakerItem","PurchasedIndices":[],"SaveIndex":0},)"
    R"({"ID":"SwingingItem","PurchasedIndices":[],"SaveIndex":0},{"ID":"HeadshakerItem",)"
    R"("PurchasedIndices":[],"SaveIndex":0}]},"Tutor":{"IsPassed":false}})";

// An engine with its in-memory preference store at hand.
struct Store {
    // Comes first because the two members below are initialised from it.
    engine::Engine engine{QuietOptions()};
    // A cast to a reference throws std::bad_cast if the options supply another kind of store, so a
    // mismatch fails at once.
    engine::MemoryPreferenceStore& preferences =
        dynamic_cast<engine::MemoryPreferenceStore&>(engine.Preferences());
    SaveLoad saveLoad{engine.Preferences(), engine.Logger()};
};

// Changes that a few nights of play leave in the record.
void Play(Progress& progress) {
    // Each value set here differs from the fresh one, so a field lost on the way shows up in a
    // comparison. By the order in FreshJson, Treats[1] is the Cake and Items[3] the WindowItem.
    progress.Session.Gold = 57;
    progress.Session.CurrentNight = 2;
    progress.Session.ScannerValue = 1;
    progress.Session.Treats[1].Value = 0;
    progress.Session.DropoutsGuest = {4, 1};
    progress.Shop.Items[3].PurchasedIndices = {0, 2};
    progress.Shop.Items[3].SaveIndex = 2;
    progress.Tutor.IsPassed = true;
}

TEST(SaveLoad, FreshRecordHasTheDocumentedJson) {
    const Progress fresh;

    const std::string json = DataExtentions::ToJson(fresh);

    EXPECT_EQ(json, FreshJson);
}

TEST(SaveLoad, FirstLaunchLoadsAFreshRecordAndWritesNothing) {
    Store store;

    const auto loaded = store.saveLoad.LoadProgress();

    EXPECT_EQ(*loaded, Progress());
    EXPECT_TRUE(store.preferences.Empty());
    EXPECT_EQ(store.preferences.flushCount, 0);
}

// The copy is taken before Gold becomes 999, so equality shows that the load reads the store and
// not the live record. The last two checks compare pointers: each load hands out a separate
// record.
TEST(SaveLoad, LoadReturnsANewRecordEqualToTheLastSave) {
    Store store;
    Play(*store.saveLoad.Progress);
    store.saveLoad.SaveProgress();
    const Progress saved = *store.saveLoad.Progress;
    store.saveLoad.Progress->Session.Gold = 999;  // not saved

    const auto loaded = store.saveLoad.LoadProgress();

    EXPECT_EQ(*loaded, saved);
    EXPECT_NE(loaded, store.saveLoad.Progress);
    EXPECT_NE(loaded, store.saveLoad.LoadProgress());
}

// The subscriber runs in the middle of SaveProgress and notes what is done by then: the new text
// is readable, the flush count is still 0 and the log lacks the text. The checks after the call
// find one flush and the text as the last log line, which places both after the broadcast.
TEST(SaveLoad, SaveProgressWritesThenBroadcastsThenFlushesThenLogs) {
    Store store;
    Play(*store.saveLoad.Progress);
    const std::string json = DataExtentions::ToJson(*store.saveLoad.Progress);
    std::vector<std::string> seen;
    store.saveLoad.OnGameSaved.Subscribe([&] {
        seen.push_back(store.preferences.Read(SaveLoad::Key).value_or("<none>"));
        seen.push_back(std::to_string(store.preferences.flushCount));
        seen.push_back(store.engine.Logger().Contains(json) ? "logged" : "not logged");
    });

    store.saveLoad.SaveProgress();

    EXPECT_EQ(seen, (std::vector<std::string>{json, "0", "not logged"}));
    EXPECT_EQ(store.preferences.flushCount, 1);
    EXPECT_EQ(store.preferences.flushed.at(SaveLoad::Key), json);
    EXPECT_EQ(store.engine.Logger().Recent().back(), json);
}

// The session is reset inside the existing record, so a holder of the pointer sees it at once. The
// result is flushed, yet no subscriber is told and no log line is added.
TEST(SaveLoad, ResetSessionKeepsShopAndTutorAndWritesQuietly) {
    Store store;
    const auto holder = store.saveLoad.Progress;
    Play(*holder);
    const Shop shop = holder->Shop;
    int broadcasts = 0;
    store.saveLoad.OnGameSaved.Subscribe([&] { ++broadcasts; });
    const std::size_t logLines = store.engine.Logger().Recent().size();

    store.saveLoad.ResetSessionProgress();

    EXPECT_EQ(holder, store.saveLoad.Progress);
    EXPECT_EQ(holder->Session, Session());
    EXPECT_EQ(holder->Shop, shop);
    EXPECT_TRUE(holder->Tutor.IsPassed);
    EXPECT_EQ(store.preferences.flushed.at(SaveLoad::Key), DataExtentions::ToJson(*holder));
    EXPECT_EQ(broadcasts, 0);
    EXPECT_EQ(store.engine.Logger().Recent().size(), logLines);
}

// Unlike the session reset, this puts a new record in place. A pointer taken earlier still shows
// 57 gold, so code that keeps one has to fetch it again.
TEST(SaveLoad, ResetAllWritesTheFreshJsonAndLeavesOldHoldersTheirRecord) {
    Store store;
    const auto holder = store.saveLoad.Progress;
    Play(*holder);
    store.saveLoad.SaveProgress();

    store.saveLoad.ResetAllProgress();

    EXPECT_NE(holder, store.saveLoad.Progress);
    EXPECT_EQ(holder->Session.Gold, 57);
    EXPECT_EQ(*store.saveLoad.Progress, Progress());
    EXPECT_EQ(store.preferences.flushed.at(SaveLoad::Key), FreshJson);
}

TEST(SaveLoad, StoredTextsReadFieldByFieldWithFreshFallBacks) {
    struct Row {
        const char* name;
        std::string stored;
        std::function<void(Progress&)> expected;  // applied to a fresh record
        std::optional<std::string> kept;          // under "Progress.unreadable"
    };
    const auto fresh = [](Progress&) {};
    // Text that is not a JSON object gives a fresh record and is kept aside, except empty text,
    // which leaves nothing to keep. Within an object each bad field falls back alone and nothing
    // is kept aside. In the out-of-range row 4294967296 does not fit 32 bits, so Gold stays 10,
    // while -2147483648 just fits and is taken.
    const std::vector<Row> rows{
        {"corrupt", "Progress?!", fresh, "Progress?!"},
        {"truncated", FreshJson.substr(0, 40), fresh, FreshJson.substr(0, 40)},
        {"empty", "", fresh, std::nullopt},
        {"array", "[]", fresh, "[]"},
        {"number", "42", fresh, "42"},
        {"empty object", "{}", fresh, std::nullopt},
        {"missing keys", R"({"Session":{"Gold":42},"Tutor":{}})",
         [](Progress& p) { p.Session.Gold = 42; }, std::nullopt},
        {"wrong types",
         R"({"Session":{"Gold":"lots","CurrentNight":2.5,"ScannerValue":7,"Treats":5,)"
         R"("DropoutsGuest":[1,"x",3,null]},"Shop":[],"Tutor":{"IsPassed":1}})",
         [](Progress& p) {
             // Gold as text and night 2.5 fall back to 10 and 0, and 1 is not accepted as true.
             // The guest list is filtered, not dropped: 1, "x", 3, null leaves 1 and 3.
             p.Session.ScannerValue = 7;
             p.Session.DropoutsGuest = {1, 3};
         },
         std::nullopt},
        {"out of range", R"({"Session":{"Gold":4294967296,"CurrentNight":-2147483648}})",
         [](Progress& p) { p.Session.CurrentNight = -2147483648; }, std::nullopt},
        {"treat lines",
         R"({"Session":{"Treats":[{"Type":"Cake","Value":9},{"Type":"Pie","Value":1},)"
         R"({"Type":"Candy"},7,{"Value":2}]}})",
         [](Progress& p) {
             // The stored list replaces the fresh one and keeps its own order. Pie, the bare 7 and
             // the entry without a Type are dropped; Candy without a Value gets the fresh 3.
             p.Session.Treats = {Treat(TreatType::Cake, 9), Treat(TreatType::Candy, 3)};
         },
         std::nullopt},
        {"shop items",
         R"({"Shop":{"Items":[{"ID":"WindowItem","PurchasedIndices":[0,2],"SaveIndex":2},)"
         R"({"SaveIndex":1},{"ID":"SpeakerItem","SaveIndex":"x"}]}})",
         [](Progress& p) {
             // Only the two items with an ID remain, and the other fresh items are not added back.
             // SpeakerItem's unreadable SaveIndex becomes 0.
             Shop::Item window("WindowItem");
             window.PurchasedIndices = {0, 2};
             window.SaveIndex = 2;
             p.Shop.Items = {window, Shop::Item("SpeakerItem")};
         },
         std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Store store;
        store.preferences.Write(SaveLoad::Key, row.stored);
        Progress expected;
        row.expected(expected);

        const auto loaded = store.saveLoad.LoadProgress();

        EXPECT_EQ(DataExtentions::ToJson(*loaded), DataExtentions::ToJson(expected));
        EXPECT_EQ(store.preferences.Read(SaveLoad::UnreadableKey), row.kept);
        // The original text stays in place and nothing is flushed, even when a copy was put aside.
        EXPECT_EQ(store.preferences.Read(SaveLoad::Key), row.stored);
        EXPECT_EQ(store.preferences.flushCount, 0);
    }
}

// The first rescue key already holds older text, so the copy goes under the one ending in .2. The
// second load finds the same text there, so it neither takes .3 nor logs again.
TEST(SaveLoad, UnreadableTextIsKeptOnceUnderAFreeKeyAndFlushedWithTheNextSave) {
    Store store;
    store.preferences.Write("Progress.unreadable", "older");
    store.preferences.Write(SaveLoad::Key, "{broken");

    store.saveLoad.LoadProgress();
    store.saveLoad.LoadProgress();
    const std::size_t keptBeforeSave = store.preferences.flushed.size();
    store.saveLoad.SaveProgress();

    EXPECT_EQ(store.preferences.Read("Progress.unreadable"), "older");
    EXPECT_EQ(store.preferences.Read("Progress.unreadable.2"), "{broken");
    EXPECT_EQ(store.preferences.Read("Progress.unreadable.3"), std::nullopt);
    EXPECT_EQ(keptBeforeSave, 0u);
    EXPECT_EQ(store.preferences.flushed.at("Progress.unreadable.2"), "{broken");
    const std::string line = "saved progress could not be read; kept under Progress.unreadable.2";
    EXPECT_EQ(std::count(store.engine.Logger().Recent().begin(),
                         store.engine.Logger().Recent().end(), line),
              1);
}

TEST(Treat, StoresItsKindAsTheName) {
    const std::vector<std::pair<TreatType, std::string>> rows{
        {TreatType::Candy, R"({"Type":"Candy","Value":4})"},
        {TreatType::Cake, R"({"Type":"Cake","Value":4})"},
    };
    for (const auto& [type, json] : rows) {
        const Treat treat(type, 4);

        const std::string written = DataExtentions::ToJson(treat);

        EXPECT_EQ(treat.Type, TreatTypeName(type));
        EXPECT_EQ(written, json);
    }
}

}  // namespace
