// The preference store reading its file: whatever the bytes, loading never fails, and a store that
// took them saves a file that loads back to the same values and saves the same bytes again.

#include <map>
#include <optional>
#include <string>

#include "FuzzTarget.h"
#include "engine/io/FilePreferenceStore.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"

namespace {

// Files in memory, so that each input costs no disk work.
class MemoryFileSystem : public engine::FileSystem {
  public:
    std::map<std::filesystem::path, std::string> files;

    std::error_code ReadFile(const std::filesystem::path& path, std::string& contents) override {
        const auto it = files.find(path);
        if (it == files.end()) {
            return std::make_error_code(std::errc::no_such_file_or_directory);
        }
        contents = it->second;
        return {};
    }
    bool Exists(const std::filesystem::path& path) override { return files.count(path) != 0; }
    bool IsRegularFile(const std::filesystem::path& path) override { return Exists(path); }
    std::error_code CreateFolder(const std::filesystem::path&) override { return {}; }
    std::error_code OpenForWrite(const std::filesystem::path& path, FileHandle& file) override {
        if (Exists(path)) {
            return std::make_error_code(std::errc::file_exists);
        }
        files[path];
        file = ++_lastHandle;
        _open[file] = path;
        return {};
    }
    std::error_code Write(FileHandle file, std::string_view data, std::size_t& written) override {
        files[_open.at(file)] += data;
        written = data.size();
        return {};
    }
    std::error_code Sync(FileHandle) override { return {}; }
    std::error_code Close(FileHandle file) override {
        _open.erase(file);
        return {};
    }
    std::error_code Link(const std::filesystem::path& existing,
                         const std::filesystem::path& created) override {
        if (!Exists(existing)) {
            return std::make_error_code(std::errc::no_such_file_or_directory);
        }
        if (Exists(created)) {
            return std::make_error_code(std::errc::file_exists);
        }
        files[created] = files[existing];
        return {};
    }
    std::error_code Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override {
        const auto it = files.find(from);
        if (it == files.end()) {
            return std::make_error_code(std::errc::no_such_file_or_directory);
        }
        std::string contents = std::move(it->second);
        files.erase(it);
        files[to] = std::move(contents);
        return {};
    }
    std::error_code Remove(const std::filesystem::path& path) override {
        return files.erase(path) != 0 ? std::error_code()
                                      : std::make_error_code(std::errc::no_such_file_or_directory);
    }
    std::error_code SyncFolder(const std::filesystem::path&) override { return {}; }

  private:
    FileHandle _lastHandle = 2;
    std::map<FileHandle, std::filesystem::path> _open;
};

const std::filesystem::path Folder = "/prefs";

// Loads `files` into a store, saves it and returns the saved text; the values it read, too.
std::string LoadAndSave(MemoryFileSystem& files, engine::Log& log,
                        const std::optional<engine::Json>& expected) {
    engine::FilePreferenceStore store(Folder, log, files);
    if (expected) {
        for (const auto& [key, value] : expected->items()) {
            PD_FUZZ_EXPECT(store.Read(key) == value.get<std::string>());
        }
    }
    PD_FUZZ_EXPECT(store.Flush());
    return files.files.at(store.FilePath());
}

// The values a store must read from `text`: an object whose values are all strings.
std::optional<engine::Json> Readable(const std::string& text) {
    std::optional<engine::Json> parsed = engine::ParseJson(text);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    engine::Json last = engine::Json::object();
    for (const auto& [key, value] : parsed->items()) {
        if (!value.is_string()) {
            return std::nullopt;
        }
        last[key] = value;
    }
    return last;
}

}  // namespace

PD_FUZZ_TARGET(preferences)(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::Log log;
    log.SetEchoToStderr(false);
    const std::filesystem::path file = Folder / engine::FilePreferenceStore::FileName;

    // The bytes as the file itself, then as the backup behind a broken file.
    for (const bool asBackup : {false, true}) {
        MemoryFileSystem files;
        if (asBackup) {
            files.files[file] = "{";
            files.files[file.string() + ".bak"] = bytes;
        } else {
            files.files[file] = bytes;
        }
        const std::string saved = LoadAndSave(files, log, Readable(bytes));
        // What was saved loads back to the same values and saves the same bytes.
        MemoryFileSystem again;
        again.files[file] = saved;
        PD_FUZZ_EXPECT(LoadAndSave(again, log, Readable(saved)) == saved);
    }
    return 0;
}
