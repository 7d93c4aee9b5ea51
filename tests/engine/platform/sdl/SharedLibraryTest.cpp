#include "engine/platform/sdl/SharedLibrary.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/sdl/MixerLibrary.h"

namespace {

using engine::SharedLibrary;

TEST(SharedLibrary, SaysWhyALibraryOrAFunctionIsMissing) {
    SharedLibrary none;
    std::string error;
    EXPECT_FALSE(none.Open("libpartydoor-missing.so.0", error));
    EXPECT_NE(error.find("libpartydoor-missing.so.0"), std::string::npos) << error;
    EXPECT_EQ(none.Find("Mix_Init", error), nullptr);

    SharedLibrary mixer;
    error.clear();
    ASSERT_TRUE(mixer.Open(engine::MixerLibrary::Soname, error)) << error;
    EXPECT_NE(mixer.Find("Mix_Init", error), nullptr);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(mixer.Find("Mix_NoSuchFunction", error), nullptr);
    EXPECT_EQ(error, "libSDL2_mixer-2.0.so.0 has no Mix_NoSuchFunction");
}

// Every function the sound backend calls is found, and the same table serves every caller.
TEST(MixerLibrary, FindsEveryFunctionOnce) {
    std::string error;
    const engine::MixerLibrary* mix = engine::MixerLibrary::Get(error);
    ASSERT_NE(mix, nullptr) << error;
#define PARTYDOOR_MIXER_EXPECT(name) EXPECT_NE(mix->name, nullptr) << #name;
    PARTYDOOR_MIXER_FUNCTIONS(PARTYDOOR_MIXER_EXPECT)
#undef PARTYDOOR_MIXER_EXPECT
    EXPECT_EQ(engine::MixerLibrary::Get(error), mix);
}

}  // namespace
