/*
 * Sends a small content tree through ContentPack::Make and Unpack, then hands Unpack written-out
 * packs that it must refuse. The scene's text travels inside the pack, while the picture and the
 * sound are only listed in the served map, with a length in seconds for the sound and zero for the
 * picture. Files are created and unpacked inside a TempFolder.
 */
#include "engine/platform/ContentPack.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/SoundFiles.h"
#include "engine/io/TempFolder.h"

namespace {

using engine::ContentPack;

TEST(ContentPack, PacksTextFilesWholeAndListsServedFilesWithSoundLengths) {
    TempFolder folder;
    const std::filesystem::path content = folder / "content";
    const std::filesystem::path unpacked = folder / "unpacked";
    std::filesystem::create_directories(content / "scenes");
    std::filesystem::create_directories(content / "pictures");
    std::filesystem::create_directories(content / "voices/en");
    // Multi-byte characters, quotes and line breaks all need care inside a JSON pack, so equal
    // bytes after unpacking show that the text survives unchanged.
    const std::string layout = "{\"name\": \"Ünïcode ✓\",\n \"x\": 1}\n";
    TempFolder::Put(content / "scenes/menu.json", layout);
    TempFolder::Put(content / "pictures/door.svg", "<svg/>");
    TempFolder::Put(content / "voices/en/hello.wav", sound_files::Wav(1.5));
    std::string pack;
    std::string error;
    ContentPack::Served served;

    ASSERT_TRUE(ContentPack::Make(content, pack, error)) << error;
    ASSERT_TRUE(ContentPack::Unpack(pack, unpacked, served, error)) << error;

    EXPECT_EQ(TempFolder::Get(unpacked / "scenes/menu.json"), layout);
    EXPECT_FALSE(std::filesystem::exists(unpacked / "pictures/door.svg"));
    // Two entries mean that menu.json is not listed as served. The assertion also stops the test
    // on a wrong count before at() can throw for a missing key.
    ASSERT_EQ(served.size(), 2u);
    EXPECT_EQ(served.at("pictures/door.svg"), 0.0f);
    EXPECT_FLOAT_EQ(served.at("voices/en/hello.wav"), 1.5f);
    std::string again;
    ASSERT_TRUE(ContentPack::Make(content, again, error));
    EXPECT_EQ(again, pack);  // the same content gives the same download
}

TEST(ContentPack, RefusesABrokenPackOrOneReachingOutsideItsFolder) {
    const struct {
        const char* pack;
        const char* says;
    } rows[] = {
        {"", "broken"},
        {"[1, 2]", "broken"},
        {R"({"format": 2, "files": {}, "served": {}})", "another version"},
        {R"({"format": 1, "files": []})", "broken"},
        {R"({"format": 1, "files": {"../escape.json": "{}"}, "served": {}})", "../escape.json"},
        {R"({"format": 1, "files": {"/etc/escape.json": "{}"}, "served": {}})", "/etc/escape.json"},
        {R"({"format": 1, "files": {"a/./b.json": "{}"}, "served": {}})", "a/./b.json"},
        {R"({"format": 1, "files": {"a.json": 3}, "served": {}})", "a.json"},
        {R"({"format": 1, "files": {}, "served": {"x.ogg": "long"}})", "x.ogg"},
    };
    for (const auto& row : rows) {
        // The folder is removed at the end of each pass, so a file left by one row cannot affect
        // the next.
        TempFolder folder;
        ContentPack::Served served;
        std::string error;

        // Unpacking goes one level down, into "content", so "../escape.json" would land directly
        // in the test's folder, which is where the last check looks.
        EXPECT_FALSE(ContentPack::Unpack(row.pack, folder / "content", served, error)) << row.pack;

        EXPECT_NE(error.find(row.says), std::string::npos) << row.pack << " -> " << error;
        EXPECT_FALSE(std::filesystem::exists(folder / "escape.json"));
    }
}

}  // namespace
