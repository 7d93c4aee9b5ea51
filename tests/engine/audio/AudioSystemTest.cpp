/*
 * Checks how AudioSystem loads clips, at once or in the background, and how it moves to another
 * backend. Each test works on a temporary content folder with one real WAV and one file that is no
 * sound. Clips are compared by pointer to show that they are shared, and the engine's recent log
 * lines are counted to show that a failure is reported once.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SoundFiles.h"
#include "engine/io/TempFolder.h"

namespace {

using engine::AudioClip;
using engine::Engine;

// An engine over a content folder holding one clip of 1.5 seconds, "sounds/voice.wav".
class AudioContent {
  public:
    // The files are written before the engine is made, which is why the engine is held by pointer
    // and built in the body. It is declared after the folder and so destroyed before it.
    AudioContent() {
        std::filesystem::create_directories(_content / "sounds");
        TempFolder::Put(_content / "sounds/voice.wav", sound_files::Wav(1.5));
        // Loading this still gives a clip, but one of length 0, unlike a missing file, which gives
        // null.
        TempFolder::Put(_content / "sounds/noise.ogg", "not a sound at all");
        _engine = std::make_unique<Engine>(QuietOptions(_content.Path()));
    }
    Engine& Get() { return *_engine; }
    long LinesMentioning(const std::string& text) const {
        const auto& lines = _engine->Logger().Recent();
        return std::count_if(lines.begin(), lines.end(), [&text](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }

  private:
    TempFolder _content;
    std::unique_ptr<Engine> _engine;
};

// A repeated load returns the same clip, and a repeated failure returns null again without a
// second log line. A path that leads out of the content folder is refused.
TEST(AudioSystem, LoadsEachClipOnceAndReportsAFailureOnce) {
    AudioContent content;
    engine::AudioSystem& audio = content.Get().Audio();

    const auto first = audio.LoadClip("sounds/voice.wav");
    const auto again = audio.LoadClip("sounds/voice.wav");
    const auto missing = audio.LoadClip("sounds/missing.wav");
    const auto missingAgain = audio.LoadClip("sounds/missing.wav");
    const auto outside = audio.LoadClip("../voice.wav");

    ASSERT_TRUE(first);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->Reference(), "sounds/voice.wav");
    EXPECT_NEAR(first->Length(), 1.5f, 1e-4);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missingAgain);
    EXPECT_FALSE(outside);
    EXPECT_EQ(content.LinesMentioning("cannot load the sound sounds/missing.wav"), 1);
    EXPECT_EQ(content.LinesMentioning("cannot load the sound ../voice.wav: refused"), 1);
}

// No callback runs inside LoadClipAsync. WaitIdle lets the background work finish, and the next
// Frame delivers the results. The second round asks for the same two sounds: the good one comes
// back as the same clip, and the missing one as null with no new log line.
TEST(AudioSystem, AsynchronousLoadsCompleteOnALaterFrame) {
    AudioContent content;
    Engine& e = content.Get();
    std::vector<std::shared_ptr<const AudioClip>> results;
    const auto keep = [&results](std::shared_ptr<const AudioClip> clip) {
        results.push_back(clip);
    };

    e.Audio().LoadClipAsync("sounds/voice.wav", keep);
    e.Audio().LoadClipAsync("sounds/gone.ogg", keep);
    // Taken before the first frame, to show that nothing has been delivered yet.
    const std::size_t beforeFrame = results.size();
    e.Content().WaitIdle();
    e.Frame(0.016f);
    e.Audio().LoadClipAsync("sounds/voice.wav", keep);
    e.Audio().LoadClipAsync("sounds/gone.ogg", keep);
    e.Content().WaitIdle();
    e.Frame(0.016f);

    EXPECT_EQ(beforeFrame, 0u);
    // Stops the test here if a result is missing, since the lines below index all four.
    ASSERT_EQ(results.size(), 4u);
    ASSERT_TRUE(results[0]);
    EXPECT_NEAR(results[0]->Length(), 1.5f, 1e-4);
    EXPECT_FALSE(results[1]);
    EXPECT_EQ(results[2], results[0]);
    EXPECT_FALSE(results[3]);
    EXPECT_EQ(content.LinesMentioning("sounds/gone.ogg"), 1);
}

// The clips are loaded and the pause is set before the backend comes. It is told of the pause
// first and then decodes both clips, noise before voice although voice was loaded first. Voice is
// thus clip 2 in the journal, and Start must use that new number rather than one from the former
// backend.
TEST(AudioSystem, ANewBackendTakesOverLoadedClipsAndThePause) {
    std::vector<std::string> journal;  // outlives the engine, whose backend writes into it
    AudioContent content;
    engine::AudioSystem& audio = content.Get().Audio();
    const auto clip = audio.LoadClip("sounds/voice.wav");
    const auto unknownLength = audio.LoadClip("sounds/noise.ogg");
    audio.SetPaused(true);

    audio.SetBackend(std::make_unique<RecordingAudioBackend>(journal));
    engine::AudioSystem::Voice voice = audio.Start(*clip, 1.0f, true);
    audio.Stop(voice);

    const std::vector<std::string> expected{"pause all", "decode sounds/noise.ogg",
                                            "decode sounds/voice.wav",
                                            "play 1 clip 2 volume 1.00 loop", "stop 1"};
    EXPECT_EQ(journal, expected);
    // Changing the backend leaves the lengths of clips already handed out as they were.
    EXPECT_NEAR(clip->Length(), 1.5f, 1e-4);
    EXPECT_EQ(unknownLength->Length(), 0.0f);
}

}  // namespace
