/*
 * Lays out small install and build trees in a temporary folder and checks which content and
 * rasters folders GameFolders::Find picks for a program folder. Installed content wins when its
 * folder really exists. Otherwise content falls back to the given tree, and rasters go beside the
 * program.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameFolders.h"

namespace {

namespace fs = std::filesystem;

// An installed game under PREFIX (PREFIX/games/partydoor, PREFIX/share/partydoor/content) and a
// build folder beside it with no installation around it.
TEST(GameFolders, FindTheInstalledContentBesideTheProgramElseTheTrees) {
    const fs::path top =
        fs::temp_directory_path() / ("partydoor-folders-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would otherwise mix into the cases.
    fs::remove_all(top);
    fs::create_directories(top / "usr/games");
    fs::create_directories(top / "usr/share/partydoor/content");
    fs::create_directories(top / "build/release");
    fs::create_directories(top / "odd/games");
    fs::create_directories(top / "odd/share/partydoor");
    std::ofstream(top / "odd/share/partydoor/content") << "not a folder";
    // Never created on disk: Find has to hand the fallback back without checking that it exists.
    const fs::path tree = top / "src/content";
    struct Case {
        const char* what;
        fs::path program;
        fs::path content;
        fs::path rasters;
    };
    const Case cases[] = {
        // SDL gives the program's folder with a trailing separator.
        {"installed", top / "usr/games/", top / "usr/share/partydoor/content",
         top / "usr/share/partydoor/rasters"},
        {"from the build", top / "build/release/", tree, top / "build/release/rasters"},
        {"a file where the installed content would be", top / "odd/games/", tree,
         top / "odd/games/rasters"},
        {"no program folder", fs::path(), tree, fs::path()},
    };
    for (const Case& c : cases) {
        const GameFolders found = GameFolders::Find(c.program, "../share/partydoor", tree);
        // Normalising both sides lets usr/games/../share/partydoor/content equal
        // usr/share/partydoor/content.
        EXPECT_EQ(found.content.lexically_normal(), c.content.lexically_normal()) << c.what;
        EXPECT_EQ(found.rasters.lexically_normal(), c.rasters.lexically_normal()) << c.what;
    }
    fs::remove_all(top);
}

}  // namespace
