#include "engine/platform/sdl/SharedLibrary.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/sdl/ImageLibrary.h"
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

// Every function the game calls is found, and the same table serves every caller.
TEST(SharedLibrary, TheMixerAndThePictureLibraryHaveEveryFunctionOnce) {
    std::string error;
    const engine::MixerLibrary* mix = engine::MixerLibrary::Get(error);
    ASSERT_NE(mix, nullptr) << error;
#define PARTYDOOR_EXPECT_FOUND(name) EXPECT_NE(mix->name, nullptr) << #name;
    PARTYDOOR_MIXER_FUNCTIONS(PARTYDOOR_EXPECT_FOUND)
#undef PARTYDOOR_EXPECT_FOUND
    EXPECT_EQ(engine::MixerLibrary::Get(error), mix);

    const engine::ImageLibrary* image = engine::ImageLibrary::Get(error);
    ASSERT_NE(image, nullptr) << error;
#define PARTYDOOR_EXPECT_FOUND(name) EXPECT_NE(image->name, nullptr) << #name;
    PARTYDOOR_IMAGE_FUNCTIONS(PARTYDOOR_EXPECT_FOUND)
#undef PARTYDOOR_EXPECT_FOUND
    EXPECT_EQ(engine::ImageLibrary::Get(error), image);
    std::string problem;
    EXPECT_EQ(engine::ImageLibrary::Read("/nonexistent/picture.svg", 10, 10, problem), nullptr);
    EXPECT_EQ(problem, "cannot be opened");
}

}  // namespace
