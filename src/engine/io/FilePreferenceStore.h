#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"

namespace engine {

class Log;

// Preferences kept in one JSON file of string values in the data folder. Flush replaces the
// file atomically and durably and keeps the previous good file as a backup; a file that cannot
// be read is moved aside, never overwritten, and the backup (or a fresh start) takes its place.
class FilePreferenceStore : public PreferenceStore {
  public:
    static constexpr const char* FileName = "preferences.json";

    FilePreferenceStore(std::filesystem::path folder, Log& log);
    // Works through `files`, which must outlive the store.
    FilePreferenceStore(std::filesystem::path folder, Log& log, FileSystem& files);

    std::optional<std::string> Read(const std::string& key) const override;
    void Write(const std::string& key, std::string value) override;
    bool Flush() override;

    std::filesystem::path FilePath() const { return _folder / FileName; }
    std::filesystem::path BackupPath() const;
    std::filesystem::path TemporaryPath() const;

  private:
    enum class Loaded { Read, Missing, Unreadable };

    void Load();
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
};

}  // namespace engine
