/*
 * Gives the engine's audio a backend built from a list of lengths over an empty content folder, so
 * a loaded clip can get its length only from that list.
 */
#include "engine/platform/ListedSoundsBackend.h"

#include <gtest/gtest.h>

#include <memory>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/io/TempFolder.h"

namespace {

TEST(ListedSoundsBackend, ClipsServedElsewhereTakeTheirListedLengthWithoutAFile) {
    TempFolder content;
    engine::Engine e(QuietOptions(content.Path()));
    e.Content().ServeElsewhere({"voices/en/hello.ogg"});
    e.Audio().SetBackend(std::make_unique<engine::ListedSoundsBackend>(
        engine::ContentPack::Served{{"voices/en/hello.ogg", 2.25f}}));

    const auto clip = e.Audio().LoadClip("voices/en/hello.ogg");
    // The extra "./" must lead to the same listed entry, whereas an unlisted name or a path
    // climbing out of the content folder gives null.
    const auto spelled = e.Audio().LoadClip("voices/en/./hello.ogg");
    const auto missing = e.Audio().LoadClip("voices/en/gone.ogg");

    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 2.25f);
    ASSERT_NE(spelled, nullptr);
    EXPECT_FLOAT_EQ(spelled->Length(), 2.25f);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(e.Audio().LoadClip("../outside.ogg"), nullptr);
}

}  // namespace
