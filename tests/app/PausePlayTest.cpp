#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "app/PackRun.h"

// The pause menu played as the binary plays it: what it stopped goes on when the player resumes.
namespace {

namespace fs = std::filesystem;
using pack_run::Json;

// The test pack with a voice for Fox, the night's first guest with `--seed 1`: a 3.5 s clip of
// the shipped content, so that the speaker has something to say.
fs::path VoicedPack() {
    const fs::path base = TestPack();
    const fs::path pack =
        fs::path(::testing::TempDir()) /
        ("partydoor-voiced-pack-" + std::to_string(std::hash<std::string>{}(base.string())));
    if (fs::exists(pack / "guests/fox.json")) {
        return pack;
    }
    const fs::path building =
        fs::path(::testing::TempDir()) / ("partydoor-voiced-pack-" + std::to_string(::getpid()));
    fs::remove_all(building);
    fs::copy(base, building, fs::copy_options::recursive);
    const fs::path fox = building / "guests/fox.json";
    Json guest = Json::parse(std::ifstream(fox));
    guest["Audios"] = Json::array();
    for (const char* language : {"en", "ru", "de", "es", "tr"}) {
        guest["Audios"].push_back({{"language", language},
                                   {"audio", std::string("voices/") + language +
                                                 "/bloger/hey-everyone-im-live-at-the.ogg"}});
    }
    std::ofstream(fox) << guest.dump(2);
    std::error_code ignored;
    fs::rename(building, pack, ignored);  // another test process may have made it first
    fs::remove_all(building, ignored);
    return pack;
}

// The state of the audio player `name` of the night's sounds ("Speaker", "Steper").
Json Player(const Json& dump, const std::string& name) {
    const Json* object = pack_run::Object(dump, "Gameplay/AudioPooler/" + name);
    if (object == nullptr || !object->contains("components")) {
        return Json();
    }
    for (const Json& component : (*object)["components"]) {
        if (component["type"] == "AudioPlayer") {
            return component["state"];
        }
    }
    return Json();
}

// Seconds after the night's start (the shop's next-night button) at which the player pauses: the
// host walks in to 1.3 s and out from 6 s, Fox hops to the door by 8.1 s and says his line for
// 3.5 s (the steps stop when he is there).
struct PauseCase {
    const char* name;
    double pauseAt;
    bool voice;  // the voice line sounds when the pause comes
    bool steps;  // the steps sound when the pause comes
};

TEST(PausePlay, ResumeLetsTheVoiceAndTheStepsThePauseStoppedGoOn) {
    const PauseCase cases[] = {
        {"Fox speaking at the door", 9.0, true, false},
        {"the host walking out", 7.0, false, true},
        {"Fox's line over, nobody walking", 13.0, false, false},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is left and regained while the menu is up: back, the menu still holds
        // the sounds.
        const auto run = pack_run::PlayOn(
            VoicedPack(),
            "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\nwait " +
                std::to_string(c.pauseAt) +
                "\ndump\ntap PauseButton\nwait 1\nfocus lost\nwait 1\nfocus gained\nwait 1\n"
                "dump\ntap PauseMenu/Panel/ResumeButton\nwait 0.3\ndump\n",
            R"({"Session":{"Gold":40,"CurrentNight":0},"Tutor":{"IsPassed":true}})");
        ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
        ASSERT_EQ(run.dumps.size(), 3u);
        const Json& before = run.dumps[0];
        const Json& paused = run.dumps[1];
        const Json& resumed = run.dumps[2];
        ASSERT_EQ(Player(before, "Speaker")["playing"], c.voice);
        ASSERT_EQ(Player(before, "Steper")["playing"], c.steps);

        EXPECT_FALSE(Player(paused, "Speaker")["playing"].get<bool>());
        EXPECT_FALSE(Player(paused, "Steper")["playing"].get<bool>());
        EXPECT_EQ(Player(resumed, "Speaker")["playing"], c.voice);
        EXPECT_EQ(Player(resumed, "Steper")["playing"], c.steps);
        if (c.voice) {  // on from where it stood, not from the start
            EXPECT_GT(Player(resumed, "Speaker")["time"], Player(paused, "Speaker")["time"]);
        }
    }
}

}  // namespace
