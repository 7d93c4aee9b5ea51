/*
 * Builds one sound object with five child players from an inline JSON layout in a fresh engine,
 * then checks AudioPooler by calling its methods and reading the state of the players it drives.
 * The fixture's constructor registers the game's scenes, builds the layout and runs two frames, so
 * a test body starts with the music tracks already loaded.
 */
#include "audio/AudioPooler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildLayout.h"
#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneObject.h"
#include "scenes/GameScenes.h"

namespace {

// The night's sound object with its five players and the shipped clips, without a scene root.
class Pooler : public ::testing::Test {
  protected:
    explicit Pooler(bool autoStart = false) : e(QuietOptions(PARTYDOOR_SOURCE_DIR "/content")) {
        GameScenes::Register(e, GameOptions{});
        engine::Json layout = engine::Json::parse(R"({"objects": [{
          "name": "Audio",
          "components": [{"type": "AudioPooler",
            "_musicRefs": ["audio/music/night_1.ogg", "audio/music/night_2.ogg"],
            "AudioSourcePhone": "@Phone", "AudioSourceSpeaker": "@Speaker",
            "Step": "audio/effects/step.ogg", "AudioSourceSteper": "@Steper",
            "Click": "audio/effects/click.ogg", "AudioSourceButton": "@Button",
            "WrongClip": "audio/effects/wrong.ogg", "TruthClip": "audio/effects/truth.ogg",
            "AudioSourceFun": "@Fun"}],
          "children": [
            {"name": "Phone", "components": [{"type": "AudioPlayer"}]},
            {"name": "Speaker", "components": [{"type": "AudioPlayer"}]},
            {"name": "Steper", "components": [{"type": "AudioPlayer"}]},
            {"name": "Button", "components": [{"type": "AudioPlayer"}]},
            {"name": "Fun", "components": [{"type": "AudioPlayer"}]}]}]})");
        // Set before the layout is built, because the component takes its fields from this JSON;
        // the two zero indices pick the AudioPooler entry on the Audio object.
        layout["objects"][0]["components"][0]["IsAutoMusicStart"] = autoStart;
        // Faults in the layout do not stop the constructor; they are kept for a test to compare
        // with an empty list.
        problems = BuildLayout(e, std::make_shared<const engine::Json>(std::move(layout)));
        e.Frame(0.01f);
        e.Frame(0.01f);  // the tracks' loads complete
    }
    AudioPooler& Audio() { return *Find("Audio").GetComponent<AudioPooler>(); }
    engine::AudioPlayer& Player(const char* name) {
        return *Find(name).GetComponent<engine::AudioPlayer>();
    }
    // The result is dereferenced unchecked, so a name must be one the layout gives.
    engine::SceneObject& Find(const char* name) { return *e.Scenes().Persistent().Find(name); }

    engine::Engine e;
    std::vector<std::string> problems;
};

// The test framework creates fixtures without arguments, so a subclass passes the flag.
class AutoStartedPooler : public Pooler {
  protected:
    AutoStartedPooler() : Pooler(true) {}
};

// A pause holds voice and footsteps; music and the effect go on. A new effect cuts the last.
TEST_F(Pooler, PausingHoldsVoiceAndStepsOnlyAndANewEffectCutsTheLast) {
    ASSERT_EQ(problems, std::vector<std::string>{});
    Audio().PlayRandomTrek();
    Audio().Speak(e.Audio().LoadClip("audio/effects/click.ogg"));
    Audio().StartStep();
    Audio().TruthPlay();
    Audio().WrongPlay();
    Audio().Pause();

    // No frame has run since the sounds started, so none of them can have ended by itself.
    EXPECT_TRUE(Player("Speaker").IsPaused());
    EXPECT_TRUE(Player("Steper").IsPaused());
    EXPECT_TRUE(Player("Phone").IsPlaying());
    EXPECT_TRUE(Player("Fun").IsPlaying());
    // Both effects share this player, so it holds the clip of the later call.
    EXPECT_EQ(Player("Fun").clip->Reference(), "audio/effects/wrong.ogg");
    EXPECT_TRUE(Player("Steper").loop);
    // The layout sets no volumes, so these two different levels do not come from it.
    EXPECT_NEAR(Player("Phone").volume, 0.1f, 1e-6);
    EXPECT_NEAR(Player("Steper").volume, 0.5f, 1e-6);

    Audio().ExitPause();
    EXPECT_TRUE(Player("Speaker").IsPlaying());
    EXPECT_TRUE(Player("Steper").IsPlaying());
}

// Each call switches the music; a track that ends is followed by another one.
TEST_F(Pooler, PlayRandomTrekSwitchesTheMusicAndAnEndedTrackIsFollowed) {
    ASSERT_EQ(Audio().AudioClipsPhone.size(), 2u);
    EXPECT_FALSE(Player("Phone").IsPlaying()) << "no start without IsAutoMusicStart";

    Audio().PlayRandomTrek();
    const bool first = Player("Phone").IsPlaying();
    Audio().PlayRandomTrek();
    // The player's state and the pooler's own are both checked, since they part once a track has
    // ended.
    const bool stopped = !Player("Phone").IsPlaying() && !Audio().IsPlayingPhone();
    Audio().PlayRandomTrek();
    // Read from the track now playing, as either of the two may have been picked.
    const float length = Player("Phone").clip->Length();
    // Runs to about 0.4 s past the end, still inside the gap; the next 0.3 s reach about 0.7 s,
    // when another track must be playing.
    e.Run(length + 0.4f, 0.1f);
    const bool overAndWaiting = !Player("Phone").IsPlaying() && Audio().IsPlayingPhone();
    e.Run(0.3f, 0.1f);

    EXPECT_TRUE(first);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(overAndWaiting) << "the pause after a track";
    EXPECT_TRUE(Player("Phone").IsPlaying());
    EXPECT_TRUE(Audio().IsPlayingPhone());
}

// Enabled before any track has loaded, the automatic start waits for the first one.
TEST_F(AutoStartedPooler, TheAutomaticStartWaitsForTheFirstTrack) {
    // Nothing here asks for music: the constructor's two frames alone must have started it.
    EXPECT_TRUE(Player("Phone").IsPlaying());
    EXPECT_TRUE(Audio().IsPlayingPhone());
}

}  // namespace
