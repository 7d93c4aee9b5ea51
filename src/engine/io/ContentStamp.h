#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A digest of a content folder as it stands: every file's path, size and time of change. Two
// equal stamps mean nothing in the folder changed in between, so a check made then still holds.
//
// A listing says the same at length, so that it can be held against the folder without walking
// it: every folder with its time of change (which moves when anything is added to it, removed or
// renamed) and every file with its size and time of change. Holds looks at each listed entry
// once and reads no folder, which costs a fraction of the walk.
class ContentStamp {
  public:
    // Empty when the folder cannot be read.
    static std::string Of(const std::filesystem::path& folder);
    // The folder's listing; empty when the folder cannot be read.
    static std::string Listing(const std::filesystem::path& folder);
    // Whether `folder` is still as `listing` (taken by Listing) says; false for an empty one.
    static bool Holds(const std::filesystem::path& folder, const std::string& listing);
    // The stamp or listing kept in `file`, or empty.
    static std::string Read(const std::filesystem::path& file);
    static bool Write(const std::filesystem::path& file, const std::string& stamp);
};

}  // namespace engine
