/*
 * Applies volume taps from standard input and saves them through the ordinary preference store,
 * over a file system that drops the steps protecting a save. SoundVolumes writes to the store, and
 * the store reaches the disk through InPlaceFileSystem. Its open and rename belong together: the
 * first sends the temporary file's data to the real file, so the second has nothing to move.
 */
#include "soak/InPlaceSaver.h"

#include <fcntl.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "audio/SoundVolumes.h"
#include "engine/io/FilePreferenceStore.h"
#include "engine/io/Log.h"
#include "engine/io/PosixFileSystem.h"

namespace save_soak {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The store's own steps, undone: the temporary file is the real one, opened with O_TRUNC.
class InPlaceFileSystem : public engine::PosixFileSystem {
  public:
    std::error_code OpenForWrite(const std::filesystem::path& path, FileHandle& file) override {
        std::filesystem::path target = path;
        if (target.extension() == ".tmp") {
            // "preferences.json.tmp" becomes "preferences.json".
            target.replace_extension();
        }
        // O_TRUNC empties the previous save before the first new byte is written, so a kill in
        // between leaves an empty file.
        file = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        return file < 0 ? std::error_code{errno, std::generic_category()} : std::error_code{};
    }
    std::error_code Write(FileHandle file, std::string_view data, std::size_t& written) override {
        // At most 8 bytes go out per call, with the count reported in written: 20 bytes take three
        // calls, of 8, 8 and 4, and a kill can fall between them.
        return PosixFileSystem::Write(file, data.substr(0, 8), written);
    }
    std::error_code Sync(FileHandle) override { return {}; }
    std::error_code SyncFolder(const std::filesystem::path&) override { return {}; }
    std::error_code Link(const std::filesystem::path&, const std::filesystem::path&) override {
        return {};
    }
    std::error_code Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override {
        // Other renames still happen.
        return from.extension() == ".tmp" ? std::error_code{} : PosixFileSystem::Rename(from, to);
    }
};

}  // namespace

int RunInPlaceSaver(const std::filesystem::path& data) {
    engine::Log log;
    log.SetEchoToStderr(false);
    InPlaceFileSystem files;
    engine::FilePreferenceStore store(data, log, files);
    SoundVolumes volumes(&store);
    constexpr float Step = 0.1f;
    const auto change = [&](int steps) {
        // Rounding to whole tenths keeps float errors from piling up: 0.7 gives 7, and one step
        // down stores 0.6. The clamp holds the volume at 0 and 1.
        const float now = std::round(volumes.Get(SoundVolumes::Kind::Music) / Step);
        volumes.Set(SoundVolumes::Kind::Music,
                    std::clamp((now + static_cast<float>(steps)) * Step, 0.0f, 1.0f));
    };
    for (std::string line; std::getline(std::cin, line);) {
        if (EndsWith(line, "/Minus")) {
            change(-1);
        } else if (EndsWith(line, "/Plus")) {
            change(1);
        } else if (line == "dump") {
            const long percent = std::lround(volumes.Get(SoundVolumes::Kind::Music) * 100.0f);
            // The flush of std::endl matters: the soak counts dump lines as finished saves, and a
            // line left in the buffer would die with the process.
            std::cout << R"({"objects":[{"path":"MusicVolume/Track/Value","text":")" << percent
                      << R"(%"}]})" << std::endl;
        } else if (line == "quit") {
            break;
        }
    }
    // The end of the input leads here as quit does; the soak's last run expects status 0.
    return 0;
}

}  // namespace save_soak
