/*
 * Plays generated WAV clips through the backend on SDL's dummy driver and checks the result both
 * by the backend's own counters and by asking SDL_mixer directly. Decode hands out a clip, Play
 * turns the clip into a voice number, and Stop or Pause takes that voice back. The low 16 bits of
 * a channel voice are its mixer channel, while a stream is watched through the Mix_*Music calls.
 * The driver variable is set before each backend is built, because SDL reads it when audio opens.
 */
#include "engine/platform/sdl/SdlAudioBackend.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/SoundFiles.h"

namespace {

using engine::SdlAudioBackend;

// Through SDL's dummy driver, so that the test runs the same with or without a sound card.
TEST(SdlAudioBackend, DecodesAndPlaysVoicesWithoutMixingThemUp) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.IsOpen()) << backend.Notice();
    std::string error;

    const auto clip = backend.Decode(sound_files::Wav(1.5), "voice.wav", error);
    const auto broken = backend.Decode("no sound here", "broken.wav", error);
    ASSERT_TRUE(clip);
    const auto first = backend.Play(clip->clip, 1.0f, false);
    backend.Stop(first);
    const auto second = backend.Play(clip->clip, 0.5f, true);  // takes the channel back
    backend.Stop(first);                                       // a stale voice: ignored
    // The low 16 bits name the mixer channel; the bits above must differ between plays, or the
    // late Stop(first) would silence the second voice on the reused channel.
    const bool secondStillPlays = Mix_Playing(static_cast<int>(second & 0xffff)) != 0;
    backend.SetPaused(true);
    const bool pausedByGlobalPause = Mix_Paused(static_cast<int>(second & 0xffff)) != 0;
    backend.SetPaused(false);
    backend.Stop(second);
    backend.Release(clip->clip);

    EXPECT_NEAR(clip->length, 1.5f, 0.01f);
    EXPECT_FALSE(broken);
    EXPECT_FALSE(error.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(secondStillPlays);
    EXPECT_TRUE(pausedByGlobalPause);
}

}  // namespace

namespace {

TEST(SdlAudioBackend, DecodesOnFirstPlayAndLetsTheLeastRecentlyPlayedGoPastItsBudget) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.IsOpen()) << backend.Notice();
    std::string error;
    const auto first = backend.Decode(sound_files::Wav(1.0), "first.wav", error);
    const auto second = backend.Decode(sound_files::Wav(1.0), "second.wav", error);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(backend.DecodedBytes(), 0u) << "nothing is decoded before it plays";

    backend.Stop(backend.Play(first->clip, 1.0f, false));
    const std::size_t one = backend.DecodedBytes();
    EXPECT_GT(one, 0u);
    // One clip's size fits either clip, because both WAVs last 1.0 second and so decode to the
    // same number of bytes.
    backend.SetDecodedBudget(one);  // room for one decoded clip
    const auto voice = backend.Play(second->clip, 1.0f, false);
    EXPECT_EQ(backend.DecodedBytes(), one) << "the first clip, not playing, was let go";
    EXPECT_TRUE(Mix_Playing(static_cast<int>(voice & 0xffff)) != 0);
    // Now both voices sound, so neither clip can be dropped, and the total goes to twice the
    // budget instead of the play being refused.
    const auto again = backend.Play(first->clip, 1.0f, false);  // decoded again
    EXPECT_NE(again, 0u);
    EXPECT_EQ(backend.DecodedBytes(), 2 * one) << "a sounding clip is never let go";

    backend.Release(first->clip);
    backend.Release(second->clip);
    EXPECT_EQ(backend.DecodedBytes(), 0u);
}

TEST(SdlAudioBackend, StreamsALongClipOneAtATime) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.IsOpen()) << backend.Notice();
    std::string error;
    // 13 and 14 seconds are long enough to be streamed, unlike the 1.0 and 1.5 second clips above.
    // SDL_mixer has a single music stream, which is why starting the second must end the first.
    const auto first = backend.Decode(sound_files::Wav(13.0), "first.wav", error);
    const auto second = backend.Decode(sound_files::Wav(14.0), "second.wav", error);
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(first->length, 13.0f, 0.01f);

    const auto a = backend.Play(first->clip, 0.5f, true);
    EXPECT_EQ(backend.DecodedBytes(), 0u) << "a stream is not decoded whole";
    EXPECT_TRUE(Mix_PlayingMusic() != 0);
    backend.SetPaused(true);
    EXPECT_TRUE(Mix_PausedMusic() != 0);
    backend.SetPaused(false);
    EXPECT_FALSE(Mix_PausedMusic() != 0);
    const auto b = backend.Play(second->clip, 0.5f, false);  // ends the first
    backend.Pause(a);                                        // a stale voice: ignored
    EXPECT_FALSE(Mix_PausedMusic() != 0);
    backend.Pause(b);
    EXPECT_TRUE(Mix_PausedMusic() != 0);
    backend.Release(second->clip);  // stops its stream
    EXPECT_FALSE(Mix_PlayingMusic() != 0);
    backend.Release(first->clip);
}

}  // namespace
