/*
 * Checks the libraries the game loads at run time: that a failed open or lookup gives its reason
 * in the error string, that the mixer and picture tables hold a pointer for every listed function,
 * and that Get returns the same table on a second call. The last test then uses the picture
 * library, reading SVG files it has written itself at sizes of a slightly different shape and
 * looking at the alpha of the outermost pixels.
 */
#include "engine/platform/sdl/SharedLibrary.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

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
    // The string may still hold the reasons of the failed calls above. It starts empty here so
    // that the check after the good lookup shows that success leaves no message.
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
// The list macro applies this one to each function name, giving one check per table field, and
// #name puts the name of a failed one in the message. It is defined again below because the
// picture library's fields belong to another table.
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

// A picture that fills its rect, drawn at a size of another shape than its own, fills the
// surface to its last column and row; one with a clear border keeps it.
TEST(ImageLibrary, ASizedPictureThatFillsItsRectFillsItToTheEdge) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("partydoor-edges-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto write = [&folder](const std::string& name, const std::string& inside) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before Read opens it.
        std::ofstream(folder / name)
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"540\" height=\"960\" "
               "viewBox=\"0 0 540 960\">"
            << inside << "</svg>";
        return folder / name;
    };
    const auto full = write("full.svg", "<rect width=\"540\" height=\"960\" fill=\"#3a2466\"/>");
    const auto framed =
        write("framed.svg", "<rect x=\"20\" y=\"20\" width=\"500\" height=\"920\"/>");
    const auto alpha = [](SDL_Surface* surface, int x, int y) {
        Uint8 r, g, b, a;
        SDL_LockSurface(surface);
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        // The step of 4 bytes and the Uint32 read need a 32-bit surface; SDL_GetRGBA then takes
        // care of the channel order.
        SDL_GetRGBA(*reinterpret_cast<const Uint32*>(row + x * 4), surface->format, &r, &g, &b, &a);
        SDL_UnlockSurface(surface);
        return a;
    };
    // 349 × 620 is 0.6463 of the width and 0.6458 of the height: the shape falls short at the
    // right by a quarter of a pixel; 349 × 622 the other way, at the bottom.
    for (const auto& [width, height] : {std::pair{349, 620}, std::pair{349, 622}}) {
        std::string problem;
        SDL_Surface* filled = engine::ImageLibrary::Read(full, width, height, problem);
        ASSERT_NE(filled, nullptr) << problem;
        for (const auto& [x, y] : {std::pair{filled->w - 1, 10}, std::pair{filled->w - 1, 300},
                                   std::pair{10, filled->h - 1}, std::pair{200, filled->h - 1}}) {
            EXPECT_EQ(alpha(filled, x, y), 255)
                << width << "x" << height << " at " << x << "," << y;
        }
        SDL_FreeSurface(filled);
        SDL_Surface* clear = engine::ImageLibrary::Read(framed, width, height, problem);
        ASSERT_NE(clear, nullptr) << problem;
        // The 20-unit border scales to about 13 pixels, so the last column and row lie well inside
        // it and must stay clear instead of being filled from the shape.
        EXPECT_EQ(alpha(clear, clear->w - 1, 300), 0);
        EXPECT_EQ(alpha(clear, 200, clear->h - 1), 0);
        SDL_FreeSurface(clear);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
