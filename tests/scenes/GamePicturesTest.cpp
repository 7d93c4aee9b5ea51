#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/platform/sdl/RasterFile.h"

namespace {

namespace fs = std::filesystem;

void PicturesIn(const engine::Json& value, std::set<std::string>& pictures) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() > 4 && text.compare(text.size() - 4, 4, ".svg") == 0) {
            pictures.insert(text);
        }
    } else if (value.is_object() || value.is_array()) {
        for (const engine::Json& item : value) {
            PicturesIn(item, pictures);
        }
    }
}

// Every picture that a layout or a content record of the shipped game names (the guests'
// figures, portraits and endings, the nights' characters, the events', the decorations, the
// buttons' other looks) has a raster made by the build, so that no frame of play rasterises one.
TEST(GamePictures, EveryPictureTheContentNamesHasARasterFromTheBuild) {
    const fs::path content = PARTYDOOR_SOURCE_DIR "/content";
    std::set<std::string> pictures;
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        if (const auto json = engine::ParseJson(text.str())) {
            PicturesIn(*json, pictures);
        }
    }
    ASSERT_GT(pictures.size(), 100u);
    const fs::path rasters = engine::RasterFile::BesideTheProgram();
    std::vector<std::string> without;
    for (const std::string& picture : pictures) {
        const fs::path folder = engine::RasterFile::PathFor(rasters, picture, 1, 1).parent_path();
        const std::string prefix = fs::path(picture).filename().string() + "@";
        bool found = false;
        std::error_code ignored;
        for (const auto& raster : fs::directory_iterator(folder, ignored)) {
            found = found || raster.path().filename().string().rfind(prefix, 0) == 0;
        }
        if (!found) {
            without.push_back(picture);
        }
    }
    EXPECT_EQ(without, std::vector<std::string>{});
}

}  // namespace
