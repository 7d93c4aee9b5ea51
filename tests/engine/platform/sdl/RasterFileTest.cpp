#include "engine/platform/sdl/RasterFile.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/platform/sdl/SdlLibraries.h"
#include "engine/platform/sdl/SdlPictureCache.h"

namespace {

namespace fs = std::filesystem;
using engine::RasterFile;

constexpr const char* Picture = "pictures/halves.svg";
constexpr int Width = 64;
constexpr int Height = 32;

// A software renderer with no window over the fixture pictures, and a raster of the halves
// picture at 64x32 made the way the build makes it.
class RasterCache : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(libraries.Start(error)) << error;
        target = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        folder = fs::temp_directory_path() /
                 (std::string("partydoor-rasters-") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        MakeRaster();
    }
    void MakeRaster() {
        fs::remove_all(folder);
        SDL_RWops* stream = SDL_RWFromFile(Source().c_str(), "rb");
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, Width, Height);
        SDL_RWclose(stream);
        ASSERT_NE(surface, nullptr);
        std::string error;
        EXPECT_TRUE(RasterFile::Write(RasterPath(), surface, RasterFile::DigestOf(Source()), error))
            << error;
        SDL_FreeSurface(surface);
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        fs::remove_all(folder);
    }
    static std::string Source() {
        return PARTYDOOR_SOURCE_DIR "/tests/fixtures/sdl/" + std::string(Picture);
    }
    fs::path RasterPath() const { return RasterFile::PathFor(folder, Picture, Width, Height); }

    engine::Engine e{QuietOptions(PARTYDOOR_SOURCE_DIR "/tests/fixtures/sdl")};
    engine::SdlLibraries libraries;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    fs::path folder;
};

TEST_F(RasterCache, AFreshRasterIsLoadedInsteadOfDrawingThePicture) {
    engine::SdlPictureCache cache(renderer);
    cache.SetRasterFolder(folder);

    const auto picture = cache.Get(Picture, Width, Height, e.Content(), e.Logger());

    EXPECT_NE(picture.texture, nullptr);
    EXPECT_TRUE(picture.opaque);
    EXPECT_EQ(cache.RasterLoads(), 1);
    EXPECT_EQ(cache.Decodes(), 0);
}

// Whether a picture hides what lies below or shows nothing at all is told the same way from a
// raster as from its source.
TEST(RasterFile, TellsHowMuchOfAPictureShows) {
    struct Case {
        const char* picture;
        bool opaque;
        bool blank;
    };
    const Case cases[] = {
        {"pictures/halves.svg", true, false},
        {"pictures/dot.svg", false, false},
        {"pictures/clear.svg", false, true},
    };
    engine::SdlLibraries libraries;
    std::string error;
    ASSERT_TRUE(libraries.Start(error)) << error;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    engine::Engine e{QuietOptions(PARTYDOOR_SOURCE_DIR "/tests/fixtures/sdl")};
    const fs::path folder = fs::temp_directory_path() / "partydoor-rasters-ink";
    for (const Case& c : cases) {
        const std::string source =
            PARTYDOOR_SOURCE_DIR "/tests/fixtures/sdl/" + std::string(c.picture);
        SDL_RWops* stream = SDL_RWFromFile(source.c_str(), "rb");
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, 40, 40);
        SDL_RWclose(stream);
        ASSERT_NE(surface, nullptr) << c.picture;
        fs::remove_all(folder);
        ASSERT_TRUE(RasterFile::Write(RasterFile::PathFor(folder, c.picture, 40, 40), surface,
                                      RasterFile::DigestOf(source), error))
            << error;
        SDL_FreeSurface(surface);
        engine::SdlPictureCache decoding(renderer);
        engine::SdlPictureCache loading(renderer);
        loading.SetRasterFolder(folder);

        const auto decoded = decoding.Get(c.picture, 40, 40, e.Content(), e.Logger());
        const auto loaded = loading.Get(c.picture, 40, 40, e.Content(), e.Logger());

        EXPECT_EQ(loading.RasterLoads(), 1) << c.picture;
        for (const auto& picture : {decoded, loaded}) {
            EXPECT_NE(picture.texture, nullptr) << c.picture;
            EXPECT_EQ(picture.opaque, c.opaque) << c.picture;
            EXPECT_EQ(picture.blank, c.blank) << c.picture;
        }
    }
    fs::remove_all(folder);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

struct Fault {
    const char* what;
    std::function<void(const fs::path& raster)> spoil;
    int width;
};

// Whatever is wrong with the raster, the picture is drawn from its source and still shows.
TEST_F(RasterCache, FallsBackToThePictureWhenTheRasterCannotServe) {
    const Fault faults[] = {
        {"no raster at that size", [](const fs::path&) {}, Width + 16},
        {"a raster of an older picture",
         [](const fs::path& raster) {
             std::fstream file(raster, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(16);  // the digest of the source
             file.put('\x5a');
         },
         Width},
        {"a cut-off raster", [](const fs::path& raster) { fs::resize_file(raster, 100); }, Width},
        {"a raster with bytes to spare",
         [](const fs::path& raster) { std::ofstream(raster, std::ios::app) << "tail"; }, Width},
        {"not a raster at all",
         [](const fs::path& raster) { std::ofstream(raster, std::ios::trunc) << "<svg/>"; }, Width},
    };
    for (const Fault& fault : faults) {
        MakeRaster();
        fault.spoil(RasterPath());
        engine::SdlPictureCache cache(renderer);
        cache.SetRasterFolder(folder);

        const auto picture =
            cache.Get(Picture, static_cast<float>(fault.width), Height, e.Content(), e.Logger());

        EXPECT_NE(picture.texture, nullptr) << fault.what;
        EXPECT_EQ(cache.RasterLoads(), 0) << fault.what;
        EXPECT_EQ(cache.Decodes(), 1) << fault.what;
    }
}

// On the desktop a size nobody made is made on the loading thread; meanwhile another size of the
// picture stands in, and a picture with nothing to stand in is drawn at once.
TEST_F(RasterCache, AnotherSizeIsMadeInTheBackgroundWhileAMadeOneStandsIn) {
    engine::SdlPictureCache cache(renderer);
    cache.SetRasterFolder(folder);
    cache.SetBackground([this](std::function<void()> work, std::function<void()> done) {
        e.Content().RunAsync(std::move(work), std::move(done));
    });

    const auto standIn = cache.Get(Picture, Width + 32, Height + 16, e.Content(), e.Logger());
    const auto before = cache.Generation();
    e.Content().WaitIdle();
    e.Frame(0.0f);  // the background's completion arrives
    const auto made = cache.Get(Picture, Width + 32, Height + 16, e.Content(), e.Logger());

    EXPECT_NE(standIn.texture, nullptr);
    EXPECT_EQ(cache.RasterLoads(), 1);  // the 64x32 raster stood in
    EXPECT_NE(made.texture, nullptr);
    EXPECT_NE(made.texture, standIn.texture);
    EXPECT_EQ(cache.Decodes(), 1);
    EXPECT_NE(cache.Generation(), before);  // so that the window draws it

    engine::SdlPictureCache bare(renderer);
    bare.SetBackground([this](std::function<void()> work, std::function<void()> done) {
        e.Content().RunAsync(std::move(work), std::move(done));
    });
    EXPECT_NE(bare.Get(Picture, Width, Height, e.Content(), e.Logger()).texture, nullptr);
    EXPECT_EQ(bare.Decodes(), 1);
}

// A picture that changes size from one frame to the next (a panel opening) is drawn from the size
// it has while it changes, and made at its own size once that holds still.
TEST_F(RasterCache, APictureChangingSizeIsMadeOnlyOnceItHoldsStill) {
    engine::SdlPictureCache cache(renderer);
    cache.SetRasterFolder(folder);
    cache.SetBackground([this](std::function<void()> work, std::function<void()> done) {
        e.Content().RunAsync(std::move(work), std::move(done));
    });
    const auto at = [&](int width) {
        const auto picture =
            cache.Get(Picture, static_cast<float>(width), Height, e.Content(), e.Logger());
        cache.EndFrame();
        e.Content().WaitIdle();
        e.Frame(0.0f);
        return picture.texture;
    };

    SDL_Texture* first = at(Width);
    SDL_Texture* growing = at(Width + 8);
    SDL_Texture* grown = at(Width + 16);
    const int madeWhileGrowing = cache.Decodes();
    at(Width + 16);  // the size holds: it is made now
    SDL_Texture* still = at(Width + 16);

    EXPECT_EQ(growing, first);
    EXPECT_EQ(grown, first);
    EXPECT_EQ(madeWhileGrowing, 0);
    EXPECT_EQ(cache.Decodes(), 1);
    EXPECT_NE(still, first);
}

}  // namespace
