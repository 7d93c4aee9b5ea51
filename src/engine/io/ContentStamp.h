#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A digest of a content folder as it stands: every file's path, size and time of change. Two
// equal stamps mean nothing in the folder changed in between, so a check made then still holds.
class ContentStamp {
  public:
    // Empty when the folder cannot be read.
    static std::string Of(const std::filesystem::path& folder);
    // The stamp kept in `file`, or empty.
    static std::string Read(const std::filesystem::path& file);
    static bool Write(const std::filesystem::path& file, const std::string& stamp);
};

}  // namespace engine
