/*
 * Turns a content folder into one JSON document and back. Make stores the text of packed files
 * under "files" and puts the other files under "served" with a length. List and Unpack both go
 * through Parse for the document's shape, then check each entry themselves. Unpack runs List first
 * and writes to disk only after every entry has passed.
 */
#include "engine/platform/ContentPack.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/ClipLength.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;
constexpr int Format = 1;

// Only a failed open gives false; an empty file gives empty bytes and true.
bool ReadFile(const std::filesystem::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    bytes = text.str();
    return true;
}

bool IsSound(const std::filesystem::path& relative) {
    const std::string extension = relative.extension().string();
    return extension == ".ogg" || extension == ".wav";
}

}  // namespace

bool ContentPack::IsPacked(const std::filesystem::path& relative) {
    return relative.extension() == ".json";
}

// The check looks at the text alone, never at the disk. "ui/../a.json" fails on its ".." step and
// "ui/" on the empty step after the slash, while "ui/a.json" passes. A root name is refused
// separately because a path such as "C:a" on Windows has one without being absolute.
bool ContentPack::IsInside(const std::string& reference) {
    const std::filesystem::path path(reference);
    if (reference.empty() || path.is_absolute() || path.has_root_name()) {
        return false;
    }
    for (const auto& step : path) {
        if (step == ".." || step == "." || step.empty()) {
            return false;
        }
    }
    return true;
}

bool ContentPack::Make(const std::filesystem::path& content, std::string& pack,
                       std::string& error) {
    std::error_code failure;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::recursive_directory_iterator it(content, failure), end;
         !failure && it != end; it.increment(failure)) {
        if (it->is_regular_file(failure)) {
            // Paths are kept relative to the content folder, since they become the keys of the
            // pack.
            files.push_back(it->path().lexically_relative(content));
        }
    }
    if (failure) {
        error = "cannot list the content folder " + content.string() + ": " + failure.message();
        return false;
    }
    // A stable order, so that the same content gives the same pack byte for byte.
    std::sort(files.begin(), files.end());
    Json packed = Json::object();
    Json served = Json::object();
    for (const auto& relative : files) {
        // Forward slashes on every platform, so the keys do not depend on where the pack was made.
        const std::string reference = relative.generic_string();
        if (!IsPacked(relative) && !IsSound(relative)) {
            served[reference] = 0.0;
            continue;
        }
        // A sound is read only to measure its length; its bytes do not enter the pack.
        std::string bytes;
        if (!ReadFile(content / relative, bytes)) {
            error = "cannot read " + (content / relative).string();
            return false;
        }
        if (IsPacked(relative)) {
            packed[reference] = bytes;
        } else {
            served[reference] = static_cast<double>(ClipLength::Seconds(bytes));
        }
    }
    const Json document = {{"format", Format}, {"files", packed}, {"served", served}};
    // The bytes were stored as JSON strings without a check; dump is what throws when one of them
    // is not valid UTF-8.
    try {
        pack = document.dump();
    } catch (const Json::exception&) {
        error = "a text file of " + content.string() + " is not UTF-8";
        return false;
    }
    return true;
}

namespace {

// The pack as JSON, with its files and its served list checked for shape; null when broken.
std::optional<Json> Parse(std::string_view pack, std::string& error) {
    // With exceptions turned off, text that is not JSON comes back as a discarded value.
    Json document = Json::parse(pack, nullptr, false);
    // The order matters: value() throws on anything but an object, so that is tested first. A
    // missing format reads as 0, which never equals Format.
    if (document.is_discarded() || !document.is_object() || document.value("format", 0) != Format ||
        !document.contains("files") || !document["files"].is_object() ||
        !document.contains("served") || !document["served"].is_object()) {
        error = "the content pack is broken or of another version";
        return std::nullopt;
    }
    return document;
}

}  // namespace

bool ContentPack::List(std::string_view pack, Served& served, std::string& error) {
    const std::optional<Json> document = Parse(pack, error);
    if (!document) {
        return false;
    }
    // Cleared only after the pack has parsed, so a broken pack leaves the caller's map untouched.
    // A bad entry further on leaves the entries before it in the map.
    served.clear();
    for (const auto& [reference, length] : (*document)["served"].items()) {
        if (!IsInside(reference) || !length.is_number()) {
            error = "the content pack lists a bad served file '" + reference + "'";
            return false;
        }
        served[reference] = length.get<float>();
    }
    return true;
}

bool ContentPack::Unpack(std::string_view pack, const std::filesystem::path& folder, Served& served,
                         std::string& error) {
    if (!List(pack, served, error)) {
        return false;
    }
    // Dereferenced without a test because List has just parsed the same bytes successfully.
    const Json document = *Parse(pack, error);
    // All names and types are checked before the first write, so a bad entry at the end of the
    // pack leaves no files behind.
    for (const auto& [reference, text] : document["files"].items()) {
        if (!IsInside(reference) || !text.is_string()) {
            error = "the content pack holds a bad file '" + reference + "'";
            return false;
        }
    }
    for (const auto& [reference, text] : document["files"].items()) {
        const std::filesystem::path path = folder / reference;
        std::error_code failure;
        // Folders that already exist are no error; a real failure is kept and reported together
        // with the write below.
        std::filesystem::create_directories(path.parent_path(), failure);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        // Borrows the string instead of copying it; this would throw on another type, which the
        // loop above has ruled out.
        const std::string& bytes = text.get_ref<const std::string&>();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Stops at the first file that fails; those written before it stay on disk.
        if (failure || !out) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

}  // namespace engine
