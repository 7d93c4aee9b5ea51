#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/EventPack.h"
#include "app/PackRun.h"

// The access settings played as the binary plays them: kept under keys of their own, shown in
// the settings and the pause menu, and what they change in play (the reading texts' size, the
// motion of the scare, the swinging decoration and the timer's warning).
namespace {

using pack_run::Json;
using pack_run::Object;
using pack_run::State;
using pack_run::Text;
using pack_run::Visible;

std::string Stored(int night) {
    return R"({"Session":{"Gold":40,"CurrentNight":)" + std::to_string(night) +
           R"(},"Tutor":{"IsPassed":true}})";
}
const std::string kIntoTheNight =
    "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\nwait 1\n";

// Plays `script` on `pack` from the stored progress and the given access preferences.
pack_run::Run PlayWith(const std::filesystem::path& pack, const std::string& script,
                       const std::string& progress, const Json& access) {
    Json preferences = access;
    preferences["Progress"] = progress;
    pack_run::Run run;
    run.outcome = in_process::RunGame(
        "--headless --script - --seed 1 --data-dir data --content '" + pack.string() + "'", script,
        preferences.dump());
    std::istringstream lines(run.outcome.out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.front() == '{') {
            run.dumps.push_back(Json::parse(line));
        }
    }
    return run;
}

Json StoredPreferences(const pack_run::Run& run) {
    std::ifstream in(run.Data() / "preferences.json");
    return Json::parse(in, nullptr, false);
}

// The settings' rows step the text size round and switch reduced motion; the store keeps both
// under keys of their own beside the progress, which stays as it was, and the pause menu of a
// later run shows them.
TEST(AccessPlay, TheSettingsAreKeptAndShownInTheSettingsAndThePauseMenu) {
    const std::string settings = "SettingsPanel/SettingsWindow/";
    const auto run = PlayWith(TestPack(),
                              "wait 1\ntap SettingButton\ndump\n"
                              "tap " +
                                  settings + "TextSize/Button\ntap " + settings +
                                  "TextSize/Button\ntap " + settings +
                                  "ReducedMotion/Button\ndump\n"
                                  "tap " +
                                  settings + "TextSize/Button\ndump\n",
                              Stored(0), Json::object());
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    const std::string window = "MainMenu/SettingsPanel/SettingsWindow/";
    EXPECT_EQ(Text(run.dumps[0], window + "TextSize/Button/Value"), "100%");
    EXPECT_TRUE(Visible(run.dumps[0], window + "ReducedMotion/Button/Off"));
    EXPECT_FALSE(Visible(run.dumps[0], window + "ReducedMotion/Button/On"));
    EXPECT_EQ(Text(run.dumps[1], window + "TextSize/Button/Value"), "150%");
    EXPECT_TRUE(Visible(run.dumps[1], window + "ReducedMotion/Button/On"));
    EXPECT_EQ(Text(run.dumps[2], window + "TextSize/Button/Value"), "100%") << "round again";

    const Json stored = StoredPreferences(run);
    EXPECT_EQ(stored["TextSize"], "100");
    EXPECT_EQ(stored["ReducedMotion"], "1");
    EXPECT_EQ(stored["Progress"], Stored(0)) << "the progress is not written for a setting";

    const auto later = PlayWith(TestPack(), kIntoTheNight + "tap PauseButton\ndump\n", Stored(0),
                                {{"TextSize", "125"}, {"ReducedMotion", "1"}});
    ASSERT_EQ(later.outcome.code, 0) << later.outcome.err;
    ASSERT_EQ(later.dumps.size(), 1u);
    const std::string panel = "Gameplay/PauseMenu/Panel/";
    EXPECT_EQ(Text(later.dumps[0], panel + "TextSize/Button/Value"), "125%");
    EXPECT_TRUE(Visible(later.dumps[0], panel + "ReducedMotion/Button/On"));
    EXPECT_FALSE(Text(later.dumps[0], panel + "Keys").empty()) << "the menu lists the keys";
}

// The reading texts are laid out at the kept text size, from which the labels' fit rule shrinks
// them back into their boxes as far as their authored size.
TEST(AccessPlay, ReadingTextsTakeTheKeptTextSize) {
    Json sizes[3];
    const char* percents[] = {"100", "125", "150"};
    for (int i = 0; i < 3; ++i) {
        const auto run =
            PlayWith(TestPack(), kIntoTheNight + "dump\n", Stored(0), {{"TextSize", percents[i]}});
        ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
        ASSERT_EQ(run.dumps.size(), 1u);
        sizes[i] = State(run.dumps[0], "Gameplay/ReadingTexts");
    }
    EXPECT_EQ(sizes[0]["textSize"], 100);
    EXPECT_EQ(sizes[2]["textSize"], 150);
    const Json& authored = sizes[0]["sizes"];
    ASSERT_TRUE(authored.is_array());
    ASSERT_FALSE(authored.empty());
    for (std::size_t t = 0; t < authored.size(); ++t) {
        SCOPED_TRACE(t);
        const double at100 = authored[t].get<double>();
        EXPECT_EQ(sizes[1]["sizes"][t].get<double>(), std::floor(at100 * 1.25));
        EXPECT_EQ(sizes[2]["sizes"][t].get<double>(), std::floor(at100 * 1.5));
    }
}

struct MotionCase {
    const char* name;
    bool reduced;
};

// Night 3's scare without its shake and its full-screen layer, the swinging decoration still, and
// the timer's last seconds in the warning colour without the pulse.
TEST(AccessPlay, ReducedMotionStillsTheScareTheSwingAndTheTimersPulse) {
    for (const MotionCase c : {MotionCase{"full motion", false}, MotionCase{"reduced", true}}) {
        SCOPED_TRACE(c.name);
        const Json access = c.reduced ? Json{{"ReducedMotion", "1"}} : Json::object();
        std::string script = kIntoTheNight + "wait 16\n";
        for (int i = 0; i < 30; ++i) {
            script += "wait 0.25\ndump\n";
        }
        const auto scare = PlayWith(EventPack(), script, Stored(2), access);
        ASSERT_EQ(scare.outcome.code, 0) << scare.outcome.err;
        const std::string scream = "Gameplay/Events/Screamer/ScreamObj";
        bool scared = false, flash = false, shaken = false;
        for (const Json& dump : scare.dumps) {
            if (!Visible(dump, scream + "/Scare")) {
                continue;
            }
            scared = true;
            flash = flash || Visible(dump, scream + "/Dim");
            shaken = shaken || Object(dump, scream + "/Scare")->contains("rotation");
        }
        EXPECT_TRUE(scared);
        EXPECT_EQ(flash, !c.reduced);
        EXPECT_EQ(shaken, !c.reduced);

        // The swing is seen in the night; the timer warns from 10 s before the end.
        const auto night = PlayWith(TestPack(),
                                    kIntoTheNight +
                                        "dump\nwait 1\ndump\nwait 47.5\ndump\n"
                                        "wait 1.6\ndump\nwait 0.2\ndump\n",
                                    Stored(0), access);
        ASSERT_EQ(night.outcome.code, 0) << night.outcome.err;
        ASSERT_EQ(night.dumps.size(), 5u);
        const std::string swing = "Gameplay/SwingingItem";
        const bool swung = Object(night.dumps[0], swing)->contains("rotation") ||
                           Object(night.dumps[1], swing)->contains("rotation");
        EXPECT_EQ(swung, !c.reduced);
        const std::string timer = "Gameplay/TopBar/Timer";
        EXPECT_EQ(State(night.dumps[2], timer)["warning"], false);
        EXPECT_EQ(State(night.dumps[3], timer)["warning"], true);
        EXPECT_EQ(State(night.dumps[4], timer)["warning"], true);
        const double h1 = (*Object(night.dumps[3], timer + "/Text"))["h"].get<double>();
        const double h2 = (*Object(night.dumps[4], timer + "/Text"))["h"].get<double>();
        EXPECT_EQ(h1 != h2, !c.reduced) << "the pulse";
    }
}

}  // namespace
