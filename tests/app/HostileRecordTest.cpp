#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameProcess.h"
#include "app/PackRun.h"
#include "app/TestPack.h"

// Saved records of any shape, planted in the data folder and played by the real binary on the
// test pack: each starts to the menu, an unreadable one is kept aside and the game starts fresh,
// and a readable one goes on into a night that plays to its end.
namespace {

using pack_run::Door;
using pack_run::Json;
using pack_run::Text;
using pack_run::Visible;

const std::string kWallet = "Gameplay/TopBar/Wallet/Text";
const std::string kContinue = "MainMenu/ContinueButton";
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();

// A run of the binary on the test pack from the stored `record` (the "Progress" text), its wall
// time in seconds; a run that hangs is stopped at 60 s (exit code 124).
struct TimedRun {
    pack_run::Run run;
    double seconds = 0;
};
TimedRun PlayRecord(const std::string& script, const std::string& record) {
    TimedRun timed;
    const auto start = std::chrono::steady_clock::now();
    timed.run.outcome = game_process::RunGame(
        "--headless --script - --seed 1 --no-ads --data-dir data --content '" +
            TestPack().string() + "'",
        script, "timeout 60", Json{{"Progress", record}}.dump());
    timed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::istringstream lines(timed.run.outcome.out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.front() == '{') {
            timed.run.dumps.push_back(Json::parse(line));
        }
    }
    return timed;
}

// `value` wrapped in `levels` arrays: [[[…value…]]].
std::string Nested(int levels, const std::string& value = "1") {
    return std::string(static_cast<std::size_t>(levels), '[') + value +
           std::string(static_cast<std::size_t>(levels), ']');
}
// `value` wrapped in `levels` objects: {"a":{"a":…value…}}.
std::string NestedObjects(int levels, const std::string& value = "1") {
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += "{\"a\":";
    }
    return text + value + std::string(static_cast<std::size_t>(levels), '}');
}

// A whole record past the guided night, with `session` fields over the fresh ones and `shop`
// (when given) as its shop.
std::string Record(const std::string& session, const std::string& shop = "") {
    std::string text = R"({"Session":)" + session;
    if (!shop.empty()) {
        text += R"(,"Shop":)" + shop;
    }
    return text + R"(,"Tutor":{"IsPassed":true}})";
}

std::string Number(std::int64_t n) {
    return std::to_string(n);
}

// What the sanitizers say when they find a fault; none may be in a run's errors.
bool SanitizerSpoke(const std::string& err) {
    return err.find("Sanitizer") != std::string::npos ||
           err.find("runtime error:") != std::string::npos;
}

// One planted record: the start to the menu (its time printed), then for an unreadable record
// the new game's first save beside the kept text, for a readable one a night played through.
struct RecordCase {
    const char* name;
    std::string record;
    bool readable;
    const char* line = "";  // a line the night's log must hold, if any
};
void StartsAndPlays(const RecordCase& c) {
    // The menu, then a new game, whose first save writes what was kept aside.
    const TimedRun start = PlayRecord(
        c.readable ? "wait 1\ndump\n" : "wait 1\ndump\ntap NewGameButton\nwait 1\n", c.record);
    std::printf("[ record   ] %-36s menu in %.2f s\n", c.name, start.seconds);
    const auto& outcome = start.run.outcome;
    ASSERT_EQ(outcome.code, 0) << outcome.err.substr(0, 4000);
    EXPECT_FALSE(SanitizerSpoke(outcome.err)) << outcome.err.substr(0, 4000);
    ASSERT_EQ(start.run.dumps.size(), 1u);
    EXPECT_EQ(start.run.dumps[0]["scene"], "scenes/menu.json");
    EXPECT_EQ(Visible(start.run.dumps[0], kContinue), c.readable);

    const std::string log = game_process::ReadAll(start.run.Data() / "partydoor.log");
    if (!c.readable) {
        // A new player's menu; the damaged text kept, not lost, beside the new game's record.
        EXPECT_NE(log.find("saved progress could not be read; kept under Progress.unreadable"),
                  std::string::npos);
        const Json stored = Json::parse(
            game_process::ReadAll(start.run.Data() / "preferences.json"), nullptr, false);
        EXPECT_EQ(stored.value("Progress.unreadable", ""), c.record);
        EXPECT_TRUE(stored.contains("Progress"));
        return;
    }
    EXPECT_EQ(log.find("could not be read"), std::string::npos) << log.substr(0, 2000);

    // Into the night, the first guest sent away, then the rest of the night and the bullies'
    // take.
    const TimedRun played = PlayRecord(
        "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\nwait 12\n"
        "tap EndButton\nwait 3\ndump\nwait 51\ntap EndButton\nwait 10\ndump\n",
        c.record);
    std::printf("[ record   ] %-36s a night played in %.2f s\n", c.name, played.seconds);
    const auto& night = played.run.outcome;
    ASSERT_EQ(night.code, 0) << night.err.substr(0, 4000);
    EXPECT_FALSE(SanitizerSpoke(night.err)) << night.err.substr(0, 4000);
    ASSERT_EQ(played.run.dumps.size(), 2u);
    EXPECT_TRUE(Door(played.run.dumps[0])["playing"].get<bool>());
    if (*c.line != '\0') {
        EXPECT_NE(game_process::ReadAll(played.run.Data() / "partydoor.log").find(c.line),
                  std::string::npos)
            << c.line;
    }
    // The night ends as nights end: the results, the win or a game over.
    const Json& ended = played.run.dumps[1];
    EXPECT_TRUE(Visible(ended, "Gameplay/CompleteDayPanel") ||
                Visible(ended, "Gameplay/WinPanel") || Door(ended)["gameOver"].get<bool>())
        << ended.dump().substr(0, 2000);
}

TEST(HostileRecord, EveryStoredRecordStartsToTheMenuAndAnUnreadableOneIsKeptAside) {
    constexpr int deep = 50000;
    const std::vector<RecordCase> cases = {
        {"the record itself nested", Nested(deep), false},
        {"objects nested as the record", NestedObjects(deep), false},
        {"nested session", R"({"Session":)" + Nested(deep) + "}", false},
        {"nested money", Record(R"({"Gold":)" + Nested(deep) + "}"), false},
        {"nested treat lines", Record(R"({"Treats":)" + Nested(deep) + "}"), false},
        {"nested treat count",
         Record(R"({"Treats":[{"Type":"Candy","Value":)" + NestedObjects(deep) + "}]}"), false},
        {"nested handled guests", Record(R"({"DropoutsGuest":)" + Nested(deep) + "}"), false},
        {"nested shop", Record("{}", Nested(deep)), false},
        {"nested purchases",
         Record("{}", R"({"Items":[{"ID":"WindowItem","PurchasedIndices":)" + Nested(deep) + "}]}"),
         false},
        {"nested tutorial", R"({"Tutor":)" + NestedObjects(deep) + "}", false},
        {"nested in a key's string", Record(R"({"Gold":5,")" + std::string(deep, '[') + R"(":1})"),
         true},
        {"most money", Record(R"({"Gold":)" + Number(kMax) + "}"), true},
        {"least money", Record(R"({"Gold":)" + Number(kMin) + "}"), true},
        {"money past 64 bits", Record(R"({"Gold":123456789012345678901234567890})"), true},
        {"last night at the integer's end",
         Record(R"({"CurrentNight":)" + Number(kMax) + R"(,"Gold":)" + Number(kMax) + "}"), true},
        {"night at the integer's start", Record(R"({"CurrentNight":)" + Number(kMin) + "}"), true},
        {"most charges", Record(R"({"ScannerValue":)" + Number(kMax) + "}"), true,
         "saved ScannerValue 2147483647 is above 99; taken as 99"},
        {"huge treat counts",
         Record(R"({"Treats":[{"Type":"Candy","Value":)" + Number(kMax) +
                R"(},{"Type":"Cake","Value":)" + Number(kMax - 1) + "}]}"),
         true, "saved Cake count 2147483646 is above 99; taken as 99"},
        {"negative values",
         Record(R"({"Gold":-5,"ScannerValue":-7,"DropoutsGuest":[-1,)" + Number(kMax) +
                R"(],"Treats":[{"Type":"Candy","Value":-1},{"Type":"Cake","Value":)" +
                Number(kMin) + "}]}"),
         true},
        {"unknown and unbought decorations",
         Record("{}",
                R"({"Items":[{"ID":"WindowItem","PurchasedIndices":[-5,1000,)" + Number(kMax) +
                    R"(],"SaveIndex":)" + Number(kMax) +
                    R"(},{"ID":"BannerItem1","PurchasedIndices":[],"SaveIndex":2},)"
                    R"({"ID":"SpeakerItem","SaveIndex":-3},{"ID":"NoSuchItem","SaveIndex":1}]})"),
         true},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartsAndPlays(c);
    }
}

// The preference file itself nested deep, around a readable record: moved aside as a broken file
// is, and the game starts on a new player's menu.
TEST(HostileRecord, APreferenceFileNestedDeepIsMovedAside) {
    const std::string file = R"({"Music":)" + Nested(50000) + R"(,"Progress":")" +
                             Json(Record("{}")).dump().substr(1) + "}";
    const auto outcome = game_process::RunGame(
        "--headless --script - --seed 1 --no-ads --data-dir data --content '" +
            TestPack().string() + "'",
        "wait 1\ndump\n", "timeout 60", file);
    ASSERT_EQ(outcome.code, 0) << outcome.err.substr(0, 4000);
    EXPECT_FALSE(SanitizerSpoke(outcome.err)) << outcome.err.substr(0, 4000);
    const Json menu = Json::parse(outcome.out.substr(0, outcome.out.find('\n')), nullptr, false);
    EXPECT_EQ(menu.value("scene", ""), "scenes/menu.json");
    EXPECT_FALSE(Visible(menu, kContinue));
    EXPECT_EQ(game_process::ReadAll(outcome.folder / "data" / "preferences.json.unreadable-1"),
              file);
}

// Money at either end of 32 bits stays there: a reward on the most money, and a forfeit and the
// bullies' take on the least, leave the wallet at its end, not wrapped round to the other.
TEST(HostileRecord, MoneyAtTheEndsOfItsRangeStaysThere) {
    struct Case {
        std::int64_t gold;
        const char* handled;  // the stored handled guests, which decide who comes
        const char* judged;   // the wallet once the first guest is sent away
        const char* ended;    // the money after the night: the saved record's, or the game over's
    };
    const Case cases[] = {
        // Fox sent away (+10), then Ann at the night's end (-5) and the bullies (-10).
        {kMax, "[]", "2147483647", "2147483632"},
        // Ben sent away (-5), then Ann (-5) and the bullies (-10): their game over.
        {kMin, "[103,104]", "-2147483648", "-2147483648"},
        {kMin + 12, "[103,104]", "-2147483641", "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        const TimedRun played = PlayRecord(
            "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\nwait 12\n"
            "tap EndButton\nwait 3\ndump\nwait 51\ntap EndButton\nwait 10\ndump\n",
            Record(R"({"Gold":)" + Number(c.gold) + R"(,"DropoutsGuest":)" + c.handled + "}"));
        ASSERT_EQ(played.run.outcome.code, 0) << played.run.outcome.err.substr(0, 4000);
        ASSERT_EQ(played.run.dumps.size(), 2u);
        EXPECT_EQ(Text(played.run.dumps[0], kWallet), c.judged);
        const Json& ended = played.run.dumps[1];
        if (Visible(ended, "Gameplay/CompleteDayPanel")) {
            EXPECT_EQ(Json::parse(*played.run.SavedProgress())["Session"]["Gold"].dump(), c.ended);
        } else {
            EXPECT_TRUE(Door(ended)["gameOver"].get<bool>());
            EXPECT_EQ(Text(ended, kWallet), c.ended);
        }
    }
}

}  // namespace
