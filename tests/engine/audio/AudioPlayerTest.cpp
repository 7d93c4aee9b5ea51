/*
 * Runs an AudioPlayer through an engine with simulated frames and checks when it counts as
 * playing, how far its time has moved and which calls reach the sound backend. Playback time comes
 * from the frames, so no test waits for real sound. Most tests give the player a clip with a
 * stated length; the one about the backend loads a real WAV and compares the whole journal of a
 * recording backend.
 */
#include "engine/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SoundFiles.h"
#include "engine/io/TempFolder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace {

using engine::AudioClip;
using engine::AudioPlayer;
using engine::Engine;

constexpr float Step = 0.05f;

// The clip is made directly from a name and a length, so no file is needed. The returned player
// belongs to the engine's persistent scene and must not be used after the engine is gone.
AudioPlayer& AddPlayer(Engine& e, float clipLength, bool loop) {
    auto& player = e.Scenes().Persistent().CreateObject("Speaker").AddComponent<AudioPlayer>();
    player.clip = std::make_shared<AudioClip>("voice.ogg", clipLength);
    player.loop = loop;
    return player;
}

// After 0.7 s both players are midway through their 1 s clip. At 1.2 s the looping one has wrapped
// round to 0.2 s, while the other has stopped and its time is back at 0.
TEST(AudioPlayer, AClipThatDoesNotLoopEndsAfterItsLength) {
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        Engine e(QuietOptions());
        AudioPlayer& player = AddPlayer(e, 1.0f, loop);

        player.Play();
        e.Run(0.7f, Step);
        const bool midway = player.IsPlaying();
        e.Run(0.5f, Step);

        EXPECT_TRUE(midway);
        EXPECT_EQ(player.IsPlaying(), loop);
        EXPECT_NEAR(player.Time(), loop ? 0.2f : 0.0f, 1e-3);
    }
}

// Half a second is played, then 5 s pass in the pause and 5 s at time scale 0 without moving the
// time from 0.5 s. The last 0.6 s bring it to 1.1 s, past the clip's end. IsPlaying is false
// during the global pause but true again afterwards, without another Play.
TEST(AudioPlayer, TimeStandsStillInTheGlobalPauseAndAtTimeScaleZero) {
    Engine e(QuietOptions());
    AudioPlayer& player = AddPlayer(e, 1.0f, false);
    player.Play();
    e.Run(0.5f, Step);

    e.Audio().SetPaused(true);
    const bool playingInPause = player.IsPlaying();
    e.Run(5.0f, Step);
    e.Audio().SetPaused(false);
    e.Time().SetTimeScale(0.0f);
    e.Run(5.0f, Step);
    e.Time().SetTimeScale(1.0f);
    const bool playingAfter = player.IsPlaying();
    const float timeAfter = player.Time();
    e.Run(0.6f, Step);

    EXPECT_FALSE(playingInPause);
    EXPECT_TRUE(playingAfter);
    EXPECT_NEAR(timeAfter, 0.5f, 1e-3);
    EXPECT_FALSE(player.IsPlaying());
}

TEST(AudioPlayer, DrivesTheBackendVoiceThroughItsLife) {
    TempFolder content;
    TempFolder::Put(content / "voice.wav", sound_files::Wav(1.0));
    engine::EngineOptions options = QuietOptions();
    options.contentRoot = content.Path();
    std::vector<std::string> journal;  // outlives the engine, whose backend writes into it
    Engine e(options);
    e.Audio().SetBackend(std::make_unique<RecordingAudioBackend>(journal));
    AudioPlayer& player = AddPlayer(e, 0.0f, false);
    player.clip = e.Audio().LoadClip("voice.wav");
    player.volume = 0.5f;
    // Drops what loading the clip wrote, so that the journal starts with the first Play.
    journal.clear();

    player.Play();
    e.Frame(Step);
    player.Pause();
    player.UnPause();
    player.volume = 0.25f;
    e.Frame(Step);
    player.Play();  // cuts the voice before
    // Longer than the 1 s clip, so voice 2 runs out and is stopped without a call from the test.
    e.Run(1.2f, Step);
    player.Play();
    e.Audio().SetPaused(true);
    // Deactivating the object stops its voice even while all sound is paused, hence "stop 3" after
    // "pause all".
    player.Object().SetActive(false);

    const std::vector<std::string> expected{
        "play 1 clip 1 volume 0.50 once",
        "pause 1",
        "resume 1",
        "volume 1 0.25",
        "stop 1",
        "play 2 clip 1 volume 0.25 once",
        "stop 2",
        "play 3 clip 1 volume 0.25 once",
        "pause all",
        "stop 3",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(player.IsPlaying());
}

TEST(AudioPlayer, StaysSilentWithoutAClipOrWhenDisabled) {
    Engine e(QuietOptions());
    AudioPlayer& player = AddPlayer(e, 1.0f, false);
    player.SetEnabled(false);

    player.Play();
    const bool playedDisabled = player.IsPlaying();
    // Enabled again, so that the missing clip is the one reason left for the second Play to stay
    // silent.
    player.SetEnabled(true);
    player.clip = nullptr;
    player.Play();

    EXPECT_FALSE(playedDisabled);
    EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
