#include <gtest/gtest.h>

#include <string>

#include "app/PackRun.h"

// The simulated advertisements (`--ads play`, the default) played on the test pack as the binary
// plays them: an advertisement takes the screen and the focus from the game, so nothing of the
// night runs under it.
namespace {

using pack_run::Json;
using pack_run::Object;
using pack_run::Play;
using pack_run::Text;

const std::string kTimer = "Gameplay/TopBar/Timer/Text";
const std::string kAdvertisement = "Advertising/Advertisement";

std::string PastTutorial(int night) {
    return Json{{"Session", {{"Gold", 40}, {"CurrentNight", night}}},
                {"Tutor", {{"IsPassed", true}}}}
        .dump();
}

// What moves or changes in the gameplay scene: every object's place, size, turn and text.
Json Scene(const Json& dump) {
    Json seen = Json::object();
    for (const Json& object : dump["objects"]) {
        const std::string path = object["path"];
        if (path.rfind("Gameplay/", 0) != 0) {
            continue;
        }
        Json& entry = seen[path];
        for (const char* key : {"x", "y", "w", "h", "rotation", "text"}) {
            if (object.contains(key)) {
                entry[key] = object[key];
            }
        }
    }
    return seen;
}

// The gameplay objects whose place, size, turn or text differ between two dumps.
Json Changed(const Json& before, const Json& after) {
    const Json a = Scene(before);
    const Json b = Scene(after);
    Json changed = Json::array();
    for (const auto& [path, entry] : b.items()) {
        if (!a.contains(path) || a[path] != entry) {
            changed.push_back(path);
        }
    }
    return changed;
}

// Each case ends its script with the advertisement just requested; then come a dump with it up,
// a focus lost and regained (the window left and back while it shows), a dump 3.5 s later with
// it still up, and a dump once it has finished.
struct AdCase {
    const char* name;
    const char* request;     // from the menu to the advertisement's request
    std::string timerUnder;  // what the night's clock shows all along under it
};

TEST(AdsPlay, AnAdvertisementHoldsTheGameStillUntilItHasGone) {
    const AdCase cases[] = {
        // After a played night the shop's next night asks for an interstitial: the new night's
        // clock, the host's walk and first line, the swinging decoration wait for it.
        {"interstitial at the next night",
         "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\nwait 68\n"
         "tap EndButton\nwait 3\ntap CompleteDayPanel/Panel/NextDayButton\nwait 1\n"
         "tap ShopPanel/NextDayButton\n",
         "01:00"},
        // A rewarded scan with a guest at the door, 9 s into the night.
        {"rewarded scan in the night",
         "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\nwait 9\n"
         "tap Scanner/ScanButton\n",
         "00:51"},
    };
    for (const AdCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = Play(std::string(c.request) +
                                  "wait 0.5\ndump\nfocus lost\nwait 1\nfocus gained\nwait 2.5\n"
                                  "dump\nwait 1.5\ndump\nwait 2\ndump\n",
                              PastTutorial(0));
        ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
        ASSERT_EQ(run.dumps.size(), 4u);
        const Json& shown = run.dumps[0];
        const Json& later = run.dumps[1];
        ASSERT_NE(Object(shown, kAdvertisement), nullptr);
        ASSERT_NE(Object(later, kAdvertisement), nullptr);
        EXPECT_EQ(shown["timeScale"], 0.0);
        EXPECT_EQ(later["timeScale"], 0.0) << "the window's return does not wake the game";
        EXPECT_EQ(Text(shown, kTimer), c.timerUnder);
        EXPECT_EQ(Text(later, kTimer), c.timerUnder);
        EXPECT_EQ(Changed(shown, later), Json::array()) << "nothing moved, spoke or counted";

        const Json& gone = run.dumps[2];
        const Json& after = run.dumps[3];
        EXPECT_EQ(Object(gone, kAdvertisement), nullptr);
        EXPECT_EQ(gone["timeScale"], 1.0);
        EXPECT_NE(Text(after, kTimer), c.timerUnder) << "the clock runs once it has gone";
        EXPECT_NE(Changed(gone, after), Json::array());
    }
}

}  // namespace
