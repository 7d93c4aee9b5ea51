/*
 * Checks the length in seconds worked out from the raw bytes of a sound file, with 0 for bytes
 * that give no length.
 */
#include "engine/audio/ClipLength.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/SoundFiles.h"

namespace {

TEST(ClipLength, ReadsTheLengthFromWavAndOggHeaders) {
    struct Case {
        const char* name;
        std::string bytes;
        float seconds;
    };
    const std::string wav = sound_files::Wav(1.5);
    // The cut WAV keeps 8000 bytes after its 44-byte header, at 16000 bytes a second 0.5 s, so the
    // bytes present count and not the 1.5 s it was made for. For Opus the 312 samples at the start
    // are taken off: 96000 / 48000 gives 2 s.
    const Case cases[] = {
        {"wav mono", wav, 1.5f},
        {"wav stereo 8-bit", sound_files::Wav(0.25, 22050, 2, 8), 0.25f},
        {"wav cut short", wav.substr(0, 44 + 8000), 0.5f},
        {"vorbis", sound_files::VorbisOgg(44100, 3 * 44100), 3.0f},
        {"opus", sound_files::OpusOgg(312, 312 + 2 * 48000), 2.0f},
        {"wav header only", wav.substr(0, 30), 0.0f},
        {"ogg with an unknown codec", sound_files::OggPage("speex", 1000), 0.0f},
        {"not a sound", "hello, this is text", 0.0f},
        {"empty", "", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        const float seconds = engine::ClipLength::Seconds(c.bytes);

        EXPECT_NEAR(seconds, c.seconds, 1e-4);
    }
}

}  // namespace
