#pragma once

#include <filesystem>

// Where the game reads its content and its prebuilt pictures: the installed copy when the program
// runs from an installation, else the source tree's content and the build's rasters.
struct GameFolders {
    std::filesystem::path content;
    // The rasters made ahead of time and the stamp of the content check; empty when unknown.
    std::filesystem::path rasters;

    // `programFolder` holds the running program; `installedData` is where an installation puts the
    // game's data, relative to the program's folder (e.g. ../share/partydoor, holding content/ and
    // rasters/). When that content folder is there, both come from it; otherwise the content is
    // `treeContent` and the rasters are the build's, beside the program. An empty program folder
    // (the system cannot say) means the tree's content and no rasters.
    static GameFolders Find(const std::filesystem::path& programFolder,
                            const std::filesystem::path& installedData,
                            const std::filesystem::path& treeContent);
};
