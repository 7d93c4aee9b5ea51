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
