#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The content a browser page needs in files, as one download: every text file the game reads
// (settings, layouts, guests, translations) with its contents, and a list of the files the page
// fetches by address instead (pictures, sounds), each sound with its length in seconds so that
// players keep the same time as when they read the file itself.
class ContentPack {
  public:
    // What the page serves by address: asset reference to the length of a sound (0 otherwise).
    using Served = std::map<std::string, float>;

    // Text files the game reads go into the pack; everything else is served.
    static bool IsPacked(const std::filesystem::path& relative);
    // The pack of a content folder, or false with a one-line reason.
    static bool Make(const std::filesystem::path& content, std::string& pack, std::string& error);
    // Writes the packed files under `folder` and lists what is served; false with a one-line
    // reason for a pack that is not one of ours or names a file outside the folder.
    static bool Unpack(std::string_view pack, const std::filesystem::path& folder, Served& served,
                       std::string& error);
    // Only what the pack lists as served; false with a one-line reason as for Unpack.
    static bool List(std::string_view pack, Served& served, std::string& error);

  private:
    // A relative path that stays inside the folder it is joined to.
    static bool IsInside(const std::string& reference);
};

}  // namespace engine
