/*
 * Picks the content and raster folders, preferring installed content beside the program over the
 * tree's; without a program folder the raster path stays empty.
 */
#include "GameFolders.h"

#include <system_error>

GameFolders GameFolders::Find(const std::filesystem::path& programFolder,
                              const std::filesystem::path& installedData,
                              const std::filesystem::path& treeContent) {
    if (programFolder.empty()) {
        return {treeContent, {}};
    }
    if (!installedData.empty()) {
        const std::filesystem::path data = (programFolder / installedData).lexically_normal();
        std::error_code failure;
        // With an error code, a failed lookup counts as not installed instead of throwing.
        if (std::filesystem::is_directory(data / "content", failure)) {
            return {data / "content", data / "rasters"};
        }
    }
    return {treeContent, programFolder / "rasters"};
}
