#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/SaveWriter.h"

namespace engine {

class Log;

// Preferences kept in one JSON file of string values in the data folder. Flush replaces the
// file atomically and durably and keeps the previous good file as a backup; a file that cannot
// be read is moved aside, never overwritten, and the backup (or a fresh start) takes its place.
// With a writer thread (`WriteOnThread`), Flush hands the file's text to it, and the writing,
// syncing and renaming happen off the caller's thread; a failure there goes to the log.
class FilePreferenceStore : public PreferenceStore {
  public:
    static constexpr const char* FileName = "preferences.json";

    FilePreferenceStore(std::filesystem::path folder, Log& log);
    // Works through `files`, which must outlive the store.
    FilePreferenceStore(std::filesystem::path folder, Log& log, FileSystem& files);

    std::optional<std::string> Read(const std::string& key) const override;
    void Write(const std::string& key, std::string value) override;
    bool Flush() override;
    void Drain() override;
    // From now on, saves are written on a thread of their own (never in a browser page).
    void WriteOnThread();

    std::filesystem::path FilePath() const { return _folder / FileName; }
    std::filesystem::path BackupPath() const;
    std::filesystem::path TemporaryPath() const;

  private:
    enum class Loaded { Read, Missing, Unreadable };

    void Load();
    // Replaces the file with `text`; false with a log line on failure.
    bool Save(const std::string& text);
    Loaded LoadFile(const std::filesystem::path& path, std::string& problem);
    // Renames an unreadable file to the next free "NAME.unreadable-N"; empty on failure.
    std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& problem);
    // Writes and syncs the temporary file, keeps the backup, renames the file into place.
    bool Replace(const std::string& text, std::string& failure);
    bool WriteTemporary(const std::string& text, std::string& failure);
    bool KeepBackup(std::string& failure);
    void Say(const std::string& line) const;

    std::unique_ptr<FileSystem> _ownedFiles;
    FileSystem& _files;
    std::filesystem::path _folder;
    Log& _log;
    std::map<std::string, std::string> _values;
    // Set when an unreadable file could not be moved aside: saving would overwrite it.
    bool _keepOut = false;
    // Last, so that it is drained and stopped before anything it writes with goes.
    std::unique_ptr<SaveWriter> _writer;
};

}  // namespace engine
