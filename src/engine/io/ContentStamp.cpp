/*
 * Tells whether a content folder has changed by looking at names, sizes and modification times,
 * without reading the files' contents. Listing writes one line for each folder and regular file it
 * finds, and Holds later checks those lines against the disk without walking the tree again. Of
 * condenses the regular files into one short stamp instead. Read and Write move such text to and
 * from a file. Listing, Of and Read give an empty string on failure.
 */
#include "engine/io/ContentStamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

namespace {

// Continues from the hash passed in, so the result depends on the order of calls as well as on the
// bytes.
void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
}

// Holds refuses text with any other first line, so a change to the line format needs a new header
// to invalidate stored listings.
constexpr const char* ListingHeader = "content listing 1";
// How many threads look at a listing's entries together.
constexpr std::size_t Lookers = 4;

// One whole number that prints and compares exactly: 2 s and 5 ns give 2000000005.
long long Nanoseconds(const struct timespec& time) {
    return static_cast<long long>(time.tv_sec) * 1'000'000'000LL + time.tv_nsec;
}

}  // namespace

std::string ContentStamp::Listing(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return {};
    }
    std::vector<std::string> lines;
    // A folder's line has no size. Its time matters because adding, removing or renaming an entry
    // in a folder changes it, which is how Holds notices a new file that no line names.
    const auto add = [&lines](const std::string& name, const struct stat& info) {
        char head[64];
        if (S_ISDIR(info.st_mode)) {
            std::snprintf(head, sizeof head, "d %lld ", Nanoseconds(info.st_mtim));
        } else {
            std::snprintf(head, sizeof head, "f %lld %lld ", static_cast<long long>(info.st_size),
                          Nanoseconds(info.st_mtim));
        }
        lines.push_back(head + name);
    };
    // The folder itself is listed too, so that a file added directly in it shows.
    add(".", info);
    std::error_code failure;
    // Joining with "" adds a slash where there is none: for /c the prefix is 3 characters, and
    // /c/a/b.png is cut to "a/b.png".
    const std::size_t prefix = (folder / "").native().size();
    for (std::filesystem::recursive_directory_iterator it(folder, failure), end;
         !failure && it != end; it.increment(failure)) {
        const bool directory = it->is_directory(failure);
        if (!directory && !it->is_regular_file(failure)) {
            continue;
        }
        const std::string& full = it->path().native();
        const std::string name = full.substr(std::min(full.size(), prefix));
        // A newline would split the entry into two lines. A file that vanished during the walk
        // also gives up the whole listing.
        if (name.find('\n') != std::string::npos || ::stat(full.c_str(), &info) != 0) {
            return {};  // not to be listed: there is no listing
        }
        add(name, info);
    }
    if (failure) {
        return {};
    }
    // The walk's order is unspecified; sorting makes an unchanged folder give the same text.
    std::sort(lines.begin(), lines.end());
    std::string listing = std::string(ListingHeader) + "\n";
    for (const std::string& line : lines) {
        listing += line;
        listing += '\n';
    }
    return listing;
}

namespace {

// Whether one listed entry ("d CHANGED NAME" or "f SIZE CHANGED NAME") is as listed.
bool EntryHolds(int root, std::string_view line) {
    // sscanf needs a terminated string, which a view into the listing is not. A line of 4096
    // characters or more counts as changed.
    char text[4096];
    if (line.size() < 3 || line.size() >= sizeof text) {
        return false;
    }
    line.copy(text, line.size());
    text[line.size()] = '\0';
    char kind = 0;
    long long size = 0;
    long long changed = 0;
    int nameAt = 0;
    // %n is not counted in sscanf's result, hence 2 and 3. For "f 12 5 a.png" it sets nameAt to 7,
    // where the name starts.
    const bool read =
        text[0] == 'd' ? std::sscanf(text, "%c %lld %n", &kind, &changed, &nameAt) >= 2
                       : std::sscanf(text, "%c %lld %lld %n", &kind, &size, &changed, &nameAt) >= 3;
    struct stat info {};
    // Follows links, as the stat in Listing does, so both see the same times. An older time counts
    // as a change just as a newer one does.
    if (!read || nameAt <= 0 || ::fstatat(root, text + nameAt, &info, 0) != 0 ||
        Nanoseconds(info.st_mtim) != changed) {
        return false;
    }
    if (kind == 'd') {
        return S_ISDIR(info.st_mode);
    }
    return kind == 'f' && S_ISREG(info.st_mode) && static_cast<long long>(info.st_size) == size;
}

}  // namespace

bool ContentStamp::Holds(const std::filesystem::path& folder, const std::string& listing) {
    const std::string header = std::string(ListingHeader) + "\n";
    // An empty listing fails the first comparison, so back() is not reached. The final newline
    // guarantees that each find below succeeds.
    if (listing.compare(0, header.size(), header) != 0 || listing.back() != '\n') {
        return false;
    }
    std::vector<std::string_view> lines;
    for (std::size_t at = header.size(); at < listing.size();) {
        const std::size_t end = listing.find('\n', at);
        // The lines point into `listing` and are not copied.
        lines.emplace_back(listing.data() + at, end - at);
        at = end + 1;
    }
    if (lines.empty()) {
        return false;
    }
    const int root = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) {
        return false;
    }
    // Each look waits on the system more than it computes: a few threads share them.
    const std::size_t parts = std::clamp<std::size_t>(lines.size() / 128, 1, Lookers);
    std::atomic<bool> holds = true;
    const auto look = [&](std::size_t part) {
        // Part p takes lines p, p + parts and so on, so no line is checked twice. `holds` only
        // ever turns false; reading it here just stops the others early.
        for (std::size_t i = part; i < lines.size() && holds.load(std::memory_order_relaxed);
             i += parts) {
            if (!EntryHolds(root, lines[i])) {
                holds = false;
            }
        }
    };
    std::vector<std::thread> helpers;
    for (std::size_t part = 1; part < parts; ++part) {
        helpers.emplace_back(look, part);
    }
    look(0);
    // The helpers use `root` and this function's locals, so they are joined before the folder is
    // closed and the result is read.
    for (std::thread& helper : helpers) {
        helper.join();
    }
    ::close(root);
    return holds;
}

// Gives the file count, a dash and 16 hex digits, as in "3-" followed by the hash. Folders are not
// counted, so adding an empty one leaves the stamp as it was.
std::string ContentStamp::Of(const std::filesystem::path& folder) {
    struct File {
        std::string name;
        std::uintmax_t size;
        std::filesystem::file_time_type::rep changed;
    };
    std::error_code failure;
    std::vector<File> files;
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
    // Mix depends on order and the walk's order is unspecified, so the files are sorted first.
    std::sort(files.begin(), files.end(),
              [](const File& a, const File& b) { return a.name < b.name; });
    std::uint64_t hash = 14695981039346656037ull;
    for (const File& file : files) {
        // The extra byte is the string's terminating null, which marks where the name ends. The
        // numbers below go in as raw bytes, so stamps compare only between machines with the same
        // byte order and type sizes.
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
    // One read of the whole file.
    const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return {};
    }
    std::string text;
    struct stat info {};
    // An empty file, a failed read and a file that cannot be opened all give an empty string.
    // After a short read only the bytes received are kept.
    if (::fstat(in, &info) == 0 && info.st_size > 0) {
        text.resize(static_cast<std::size_t>(info.st_size));
        const ssize_t got = ::read(in, text.data(), text.size());
        text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    ::close(in);
    return text;
}

bool ContentStamp::Write(const std::filesystem::path& file, const std::string& stamp) {
    // Truncating leaves no tail of a longer earlier stamp, and binary mode keeps the bytes as Read
    // will return them. If the file cannot be opened, the stream stays failed and the result is
    // false.
    std::ofstream out(file, std::ios::trunc | std::ios::binary);
    out << stamp;
    return static_cast<bool>(out);
}

}  // namespace engine
