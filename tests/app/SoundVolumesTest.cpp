#include "audio/SoundVolumes.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/MemoryPreferenceStore.h"

namespace {

using Kind = SoundVolumes::Kind;

// What a kept value reads back as: a broken or out-of-range text never makes a loud surprise
// or a crash, it falls back to full volume or to the nearest end.
TEST(SoundVolumes, KeptValuesAreReadSafely) {
    struct Case {
        const char* kept;
        float read;
    };
    for (const Case& c :
         {Case{"0.40", 0.4f}, Case{"0", 0.0f}, Case{"7", 1.0f}, Case{"-2", 0.0f},
          Case{"loud", 1.0f}, Case{"", 1.0f}, Case{"0.5x", 1.0f}, Case{"nan", 1.0f}}) {
        engine::MemoryPreferenceStore store;
        store.Write("VoiceVolume", c.kept);
        EXPECT_FLOAT_EQ(SoundVolumes(&store).Get(Kind::Voice), c.read) << '"' << c.kept << '"';
    }
}

TEST(SoundVolumes, ASetValueIsClampedKeptAndReadBack) {
    engine::MemoryPreferenceStore store;
    SoundVolumes volumes(&store);
    EXPECT_TRUE(volumes.Set(Kind::Music, 1.7f));
    EXPECT_TRUE(volumes.Set(Kind::Effects, 0.3f));

    EXPECT_EQ(store.Read("MusicVolume"), "1.00");
    EXPECT_EQ(store.Read("EffectsVolume"), "0.30");
    EXPECT_FALSE(store.Read("VoiceVolume"));
    EXPECT_FLOAT_EQ(SoundVolumes(&store).Get(Kind::Effects), 0.3f);
}

}  // namespace
