#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include "app/PackRun.h"

namespace {

using pack_run::Json;

// The state of the audio player on the object at `path` in a dump.
Json Player(const Json& dump, const std::string& path) {
    const Json* object = pack_run::Object(dump, path);
    if (object == nullptr) {
        return Json();
    }
    for (const Json& component : (*object)["components"]) {
        if (component["type"] == "AudioPlayer") {
            return component["state"];
        }
    }
    return Json();
}

constexpr std::array<const char*, 5> NightPlayers{"Phone", "Speaker", "Steper", "Button", "Fun"};

std::array<float, 5> NightVolumes(const Json& dump) {
    std::array<float, 5> volumes{};
    for (std::size_t i = 0; i < NightPlayers.size(); ++i) {
        const Json player = Player(dump, std::string("Gameplay/AudioPooler/") + NightPlayers[i]);
        volumes[i] = player.is_null() ? -1.0f : player["volume"].get<float>();
    }
    return volumes;
}

// Music, voice, footsteps, clicks and effects: the switch in the pause menu silences all five and
// brings back the night's own volumes, not full volume for all.
TEST(SoundPlay, TheSoundSwitchMutesTheFiveNightPlayersAndRestoresTheirVolumes) {
    const auto run = pack_run::Play(
        "wait 1\ntap NewGameButton\nwait 2\ndump\ntap PauseButton\nwait 1\n"
        "tap PauseMenu/Panel/SoundButton\ndump\ntap PauseMenu/Panel/SoundButton\ndump\n");

    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    const std::array<float, 5> authored{0.1f, 1.0f, 0.5f, 1.0f, 1.0f};
    const std::array<float, 5> muted{};
    EXPECT_EQ(NightVolumes(run.dumps[0]), authored);
    EXPECT_EQ(NightVolumes(run.dumps[1]), muted);
    EXPECT_EQ(NightVolumes(run.dumps[2]), authored);
    EXPECT_TRUE(Player(run.dumps[1], "Gameplay/AudioPooler/Phone")["playing"])
        << "muted music plays on silently";
}

// A volume row scales its kind of sound only, and the next start of the game keeps it.
TEST(SoundPlay, AVolumeRowScalesItsPlayersAndIsKeptForTheNextStart) {
    const auto lowered = pack_run::Play(
        "wait 1\ntap NewGameButton\nwait 2\ntap PauseButton\nwait 1\n"
        "tap PauseMenu/Panel/MusicVolume/Minus\ntap PauseMenu/Panel/MusicVolume/Minus\n"
        "tap PauseMenu/Panel/EffectsVolume/Minus\ndump\n");
    ASSERT_EQ(lowered.outcome.code, 0) << lowered.outcome.err;
    ASSERT_EQ(lowered.dumps.size(), 1u);
    const auto volumes = NightVolumes(lowered.dumps[0]);
    EXPECT_NEAR(volumes[0], 0.08f, 1e-6);  // music: its 0.1 at 80 %
    EXPECT_EQ(volumes[1], 1.0f);           // voices untouched
    EXPECT_NEAR(volumes[2], 0.45f, 1e-6);  // footsteps: their 0.5 at 90 %
    EXPECT_NEAR(volumes[4], 0.9f, 1e-6);
    EXPECT_EQ(pack_run::Text(lowered.dumps[0], "Gameplay/PauseMenu/Panel/MusicVolume/Track/Value"),
              "80%");

    std::ifstream kept(lowered.Data() / "preferences.json");
    const Json preferences = Json::parse(kept, nullptr, false);
    ASSERT_TRUE(preferences.is_object());
    EXPECT_EQ(preferences.value("MusicVolume", ""), "0.80");
    EXPECT_EQ(preferences.value("EffectsVolume", ""), "0.90");
    EXPECT_FALSE(preferences.contains("VoiceVolume"));

    const auto next = in_process::RunGame(
        "--headless --script - --seed 1 --data-dir data --content '" + TestPack().string() + "'",
        "wait 1\ndump\n", preferences.dump());
    ASSERT_EQ(next.code, 0) << next.err;
    const Json menu = Json::parse(next.out.substr(next.out.find('{')));
    EXPECT_NEAR(Player(menu, "MenuAudio/Music")["volume"].get<float>(), 0.08f, 1e-6);
    EXPECT_NEAR(Player(menu, "MenuAudio/Click")["volume"].get<float>(), 0.9f, 1e-6);
}

// The menu music waits for its load; the switch then silences it and brings it back without
// starting it over.
TEST(SoundPlay, MenuMusicStartsOnceLoadedAndTheSwitchDoesNotRestartIt) {
    const auto run = pack_run::Play(
        "wait 0.02\ndump\nwait 0.5\ndump\ntap MainMenu/SoundButton\nwait 0.5\ndump\n"
        "tap MainMenu/SoundButton\ndump\n");

    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    const Json first = Player(run.dumps[0], "MenuAudio/Music");
    EXPECT_FALSE(first["playing"]);
    EXPECT_EQ(first["clip"], "");
    const Json loaded = Player(run.dumps[1], "MenuAudio/Music");
    EXPECT_TRUE(loaded["playing"]);
    EXPECT_NEAR(loaded["volume"].get<float>(), 0.1f, 1e-6);
    const Json off = Player(run.dumps[2], "MenuAudio/Music");
    EXPECT_EQ(off["volume"], 0.0f);
    EXPECT_EQ(Player(run.dumps[2], "MenuAudio/Click")["volume"], 0.0f);
    const Json on = Player(run.dumps[3], "MenuAudio/Music");
    EXPECT_NEAR(on["volume"].get<float>(), 0.1f, 1e-6);
    EXPECT_TRUE(on["playing"]);
    EXPECT_GT(on["time"].get<float>(), loaded["time"].get<float>()) << "not started over";
}

}  // namespace
