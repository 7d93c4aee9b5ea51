/*
 * Condenses a folder tree into a short text by hashing the name, size and modification time of its
 * regular files, without opening them. The files are collected first, then sorted and hashed in
 * one running value. The stamp can be kept as the first line of a text file and read back from
 * there. Failure gives an empty stamp both when computing and when reading, so two empty ones
 * prove nothing.
 */
#include "engine/io/ContentStamp.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// One FNV-1a step per byte. The hash carries over from call to call, so the order of the calls
// matters.
void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
}

}  // namespace

std::string ContentStamp::Of(const std::filesystem::path& folder) {
    struct File {
        std::string name;
        std::uintmax_t size;
        std::filesystem::file_time_type::rep changed;
    };
    std::error_code failure;
    std::vector<File> files;
    // Counts the separator too: `a/b` becomes `a/b/`, 4 characters, and `a/b/c/d.txt` is cut to
    // `c/d.txt`.
    const std::size_t prefix = (folder / "").native().size();
    for (std::filesystem::recursive_directory_iterator it(folder, failure), end;
         !failure && it != end; it.increment(failure)) {
        if (it->is_regular_file(failure)) {
            // One look at the disk per file, for its size and time together.
            struct stat info {};
            if (::stat(it->path().c_str(), &info) != 0) {
                return {};
            }
            // The name below the folder, cut as text: taking paths apart costs far more.
            const std::string& full = it->path().native();
            files.push_back({full.substr(std::min(full.size(), prefix)),
                             static_cast<std::uintmax_t>(info.st_size),
                             static_cast<std::filesystem::file_time_type::rep>(
                                 info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec)});
        }
    }
    if (failure) {
        return {};
    }
    // Directory order is unspecified; without sorting, an unchanged folder could give different
    // stamps.
    std::sort(files.begin(), files.end(),
              [](const File& a, const File& b) { return a.name < b.name; });
    std::uint64_t hash = 14695981039346656037ull;
    for (const File& file : files) {
        // The name's terminating zero is hashed as well, to mark where the name ends.
        Mix(hash, file.name.data(), file.name.size() + 1);
        Mix(hash, &file.size, sizeof file.size);
        Mix(hash, &file.changed, sizeof file.changed);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%zu-%016llx", files.size(),
                  static_cast<unsigned long long>(hash));
    return text;
}

std::string ContentStamp::Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string stamp;
    std::getline(in, stamp);
    return stamp;
}

bool ContentStamp::Write(const std::filesystem::path& file, const std::string& stamp) {
    std::ofstream out(file, std::ios::trunc);
    out << stamp << "\n";
    return static_cast<bool>(out);
}

}  // namespace engine
