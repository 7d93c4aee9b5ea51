/*
 * Loads a map of string preferences from a JSON file once, at construction, and writes the whole
 * map back on Flush. Reads and writes in between touch only the map. Loading tries the main file,
 * then the backup, and renames an unreadable one out of the way. Saving goes through Save,
 * Replace, WriteTemporary and KeepBackup, on the caller's thread or through the writer, and new
 * text reaches the main file's name only by a rename of a finished temporary file.
 */
#include "engine/io/FilePreferenceStore.h"

#include <utility>

#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/PosixFileSystem.h"

namespace engine {

namespace {

// Compares with the portable condition, so a system code such as ENOENT matches as well as a
// generic one.
bool Missing(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory;
}

// Errors that say the folder cannot hold a second name for a file, not that something broke.
bool LinksUnsupported(const std::error_code& error) {
    // A match makes KeepBackup rename the file instead of linking it; another error, such as a
    // full disk, ends the save.
    return error == std::errc::operation_not_supported ||
           error == std::errc::operation_not_permitted || error == std::errc::too_many_links ||
           error == std::errc::function_not_supported || error == std::errc::cross_device_link;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    // += appends to the last name, where / would add a child: preferences.json becomes
    // preferences.json.bak. All these names therefore share one folder, and one SyncFolder covers
    // them.
    result += suffix;
    return result;
}

}  // namespace

// _ownedFiles is declared before _files, so it is built first and the reference binds to a live
// object. Swapping the two declarations would dereference a pointer not yet set.
FilePreferenceStore::FilePreferenceStore(std::filesystem::path folder, Log& log)
    : _ownedFiles(std::make_unique<PosixFileSystem>()),
      _files(*_ownedFiles),
      _folder(std::move(folder)),
      _log(log) {
    Load();
}

// _ownedFiles stays null here, as the caller owns the file system.
FilePreferenceStore::FilePreferenceStore(std::filesystem::path folder, Log& log, FileSystem& files)
    : _files(files), _folder(std::move(folder)), _log(log) {
    Load();
}

std::filesystem::path FilePreferenceStore::BackupPath() const {
    return WithSuffix(FilePath(), ".bak");
}

std::filesystem::path FilePreferenceStore::TemporaryPath() const {
    return WithSuffix(FilePath(), ".tmp");
}

std::optional<std::string> FilePreferenceStore::Read(const std::string& key) const {
    const auto it = _values.find(key);
    // Gives a copy from memory, unsaved writes included. An absent key gives nullopt, while a
    // stored empty string is a value.
    return it == _values.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void FilePreferenceStore::Write(const std::string& key, std::string value) {
    _values[key] = std::move(value);
}

// Runs from the constructors, before _writer can exist, so no save of this store runs beside it.
void FilePreferenceStore::Load() {
    // A failure is only logged and loading goes on; Replace tries to create the folder again at
    // each save.
    if (const std::error_code error = _files.CreateFolder(_folder)) {
        Say("preferences: cannot create the folder " + _folder.string() + ": " + error.message());
    }
    // A save cut short leaves its temporary file; it is never read, so it goes. Anything else
    // at that name (a folder, say) would stop every save: it is moved aside instead.
    if (_files.Remove(TemporaryPath()) && _files.Exists(TemporaryPath()) &&
        !_files.IsRegularFile(TemporaryPath())) {
        std::string moveProblem;
        const std::filesystem::path moved = MoveAside(TemporaryPath(), moveProblem);
        Say("preferences: " + TemporaryPath().string() + " is not a file of ours; " +
            (moved.empty() ? "it stays (" + moveProblem + ") and saving will fail"
                           : "moved it to " + moved.string()));
    }
    std::string problem;
    // A missing main file is not reported, yet the backup is still tried: the rename in KeepBackup
    // can leave the backup alone after a crash.
    const Loaded main = LoadFile(FilePath(), problem);
    if (main == Loaded::Read) {
        return;
    }
    if (main == Loaded::Unreadable) {
        std::string moveProblem;
        const std::filesystem::path moved = MoveAside(FilePath(), moveProblem);
        // With _keepOut set, every later Flush of this store returns false. Loading still goes on
        // to the backup, so its values can be read.
        if (moved.empty()) {
            _keepOut = true;
            Say("preferences: " + FilePath().string() + " cannot be read (" + problem +
                ") nor moved aside (" + moveProblem + "); saving is off so that it is kept");
        } else {
            Say("preferences: " + FilePath().string() + " cannot be read (" + problem +
                "); moved it to " + moved.string());
        }
    }
    std::string backupProblem;
    const Loaded backup = LoadFile(BackupPath(), backupProblem);
    // Nothing is written back here. Where saving is on, the main file returns with the next
    // successful save.
    if (backup == Loaded::Read) {
        Say("preferences: using the backup " + BackupPath().string());
        return;
    }
    if (backup == Loaded::Unreadable) {
        std::string moveProblem;
        // Moved because KeepBackup deletes whatever holds the backup's name once there is a main
        // file to keep.
        const std::filesystem::path moved = MoveAside(BackupPath(), moveProblem);
        Say("preferences: the backup " + BackupPath().string() + " cannot be read (" +
            backupProblem + "); " +
            (moved.empty() ? "left it in place (" + moveProblem + ")"
                           : "moved it to " + moved.string()));
    }
    // A missing main file with no backup is an ordinary first start and passes without a log line.
    if (main == Loaded::Unreadable) {
        Say("preferences: starting fresh");
    }
}

// Values are gathered in a local map and replace _values only when the whole file has passed, so a
// failure halfway leaves nothing behind before the backup is tried. `problem` is set only with
// Unreadable.
FilePreferenceStore::Loaded FilePreferenceStore::LoadFile(const std::filesystem::path& path,
                                                          std::string& problem) {
    std::string text;
    if (const std::error_code error = _files.ReadFile(path, text)) {
        if (Missing(error)) {
            return Loaded::Missing;
        }
        problem = error.message();
        return Loaded::Unreadable;
    }
    // The parser would refuse empty text too; the separate case gives a plainer message.
    if (text.empty()) {
        problem = "the file is empty";
        return Loaded::Unreadable;
    }
    std::string parseError;
    const std::optional<Json> parsed = ParseJson(text, &parseError);
    if (!parsed) {
        problem = "not valid JSON: " + parseError;
        return Loaded::Unreadable;
    }
    if (!parsed->is_object()) {
        problem = "expected a JSON object";
        return Loaded::Unreadable;
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : parsed->items()) {
        // One value of another type rejects the whole file: {"volume": "3"} loads, {"volume": 3}
        // is unreadable.
        if (!value.is_string()) {
            problem = "the value of " + key + " is not a string";
            return Loaded::Unreadable;
        }
        values[key] = value.get<std::string>();
    }
    _values = std::move(values);
    return Loaded::Read;
}

std::filesystem::path FilePreferenceStore::MoveAside(const std::filesystem::path& path,
                                                     std::string& problem) {
    // Taken names are skipped because Rename replaces its target. With
    // preferences.json.unreadable-1 present, the file goes to preferences.json.unreadable-2; when
    // 9999 names are taken, the result is an empty path.
    for (int number = 1; number < 10000; ++number) {
        const std::filesystem::path aside =
            WithSuffix(path, ".unreadable-" + std::to_string(number));
        if (_files.Exists(aside)) {
            continue;
        }
        if (const std::error_code error = _files.Rename(path, aside)) {
            problem = error.message();
            return {};
        }
        if (const std::error_code error = _files.SyncFolder(_folder)) {
            // The rename stands; a crash now may only bring the old name back.
            problem = error.message();
        }
        return aside;
    }
    problem = "no free name";
    return {};
}

bool FilePreferenceStore::Flush() {
    if (_keepOut) {
        Say("preferences: not saving, so that the unreadable " + FilePath().string() +
            " is not overwritten");
        return false;
    }
    // The map is sorted and Json keeps insertion order, so keys are saved alphabetically whatever
    // order they were written in.
    Json document = Json::object();
    for (const auto& [key, value] : _values) {
        document[key] = value;
    }
    std::string text = DumpJson(document, 2) + "\n";
    // The text is finished before it is handed over, so the writer never needs _values. True then
    // means handed over, not saved; without a writer it is the outcome of Save.
    if (_writer) {
        _writer->Hand(std::move(text));
        return true;
    }
    return Save(text);
}

void FilePreferenceStore::Drain() {
    // Without a writer nothing is pending, since Flush saves before it returns.
    if (_writer) {
        _writer->Drain();
    }
}

void FilePreferenceStore::WriteOnThread() {
    // A second call keeps the existing writer. The callback holds `this`, so the store must stay
    // at its address while the writer exists. Save uses _files, _folder and _log but not _values,
    // which the caller may go on changing.
    if (!_writer) {
        _writer = std::make_unique<SaveWriter>([this](const std::string& text) { Save(text); });
    }
}

bool FilePreferenceStore::Save(const std::string& text) {
    std::string failure;
    if (!Replace(text, failure)) {
        // The result is ignored: the temporary file may not exist, and `failure` already holds the
        // cause. If only the last folder sync failed, the rename has already taken that name away.
        _files.Remove(TemporaryPath());
        Say("preferences: cannot save " + FilePath().string() + ": " + failure);
        return false;
    }
    return true;
}

bool FilePreferenceStore::Replace(const std::string& text, std::string& failure) {
    // Repeated for each save, as the folder may have gone since loading.
    if (const std::error_code error = _files.CreateFolder(_folder)) {
        failure = "cannot create the folder: " + error.message();
        return false;
    }
    // The order matters: the old backup is touched only once the new text is written and synced
    // under the temporary name.
    if (!WriteTemporary(text, failure) || !KeepBackup(failure)) {
        return false;
    }
    if (const std::error_code error = _files.Rename(TemporaryPath(), FilePath())) {
        failure = "cannot rename " + TemporaryPath().string() + ": " + error.message();
        return false;
    }
    // Comes after the rename, so that one sync covers both the backup's name and the new file's. A
    // failure here returns false although the new file is already in place.
    if (const std::error_code error = _files.SyncFolder(_folder)) {
        failure = "cannot sync the folder: " + error.message();
        return false;
    }
    return true;
}

bool FilePreferenceStore::WriteTemporary(const std::string& text, std::string& failure) {
    const std::string where = TemporaryPath().string();
    // A leftover goes first (the name itself, should it be a link): the file is made anew.
    if (const std::error_code error = _files.Remove(TemporaryPath()); error && !Missing(error)) {
        failure = "cannot remove the old " + where + ": " + error.message();
        return false;
    }
    FileSystem::FileHandle file = -1;
    if (const std::error_code error = _files.OpenForWrite(TemporaryPath(), file)) {
        failure = "cannot create " + where + ": " + error.message();
        return false;
    }
    std::string_view rest(text);
    // One call may take only part of the data: if 4 of 10 bytes are written, the next round offers
    // the last 6.
    while (!rest.empty()) {
        std::size_t written = 0;
        std::error_code error = _files.Write(file, rest, written);
        // No error and no progress would loop forever, so it is turned into an I/O error.
        if (!error && written == 0) {
            error = std::make_error_code(std::errc::io_error);
        }
        if (error) {
            // The result of this close is dropped, so that the write error is the one reported.
            _files.Close(file);
            failure = "cannot write " + where + ": " + error.message();
            return false;
        }
        rest.remove_prefix(written);
    }
    // Must come before the rename; otherwise the new name could survive a power cut while its
    // contents did not.
    if (const std::error_code error = _files.Sync(file)) {
        _files.Close(file);
        failure = "cannot sync " + where + ": " + error.message();
        return false;
    }
    // Closing can report a late write error, so it counts as a failed save. The handle is not
    // closed a second time.
    if (const std::error_code error = _files.Close(file)) {
        failure = "cannot close " + where + ": " + error.message();
        return false;
    }
    return true;
}

bool FilePreferenceStore::KeepBackup(std::string& failure) {
    if (!_files.IsRegularFile(FilePath())) {
        // Nothing saved yet, or the old file was moved aside: the backup stays. A link at the
        // file's name is no save of ours: it is replaced, never kept as the backup.
        return true;
    }
    // Link fails when its target exists, so the old backup goes first. A crash at this point still
    // leaves the main file, which is untouched so far.
    if (const std::error_code error = _files.Remove(BackupPath()); error && !Missing(error)) {
        failure = "cannot remove the old backup: " + error.message();
        return false;
    }
    // Both names now lead to the same file. The rename in Replace then gives the main name to the
    // new file, and the backup keeps the old contents.
    std::error_code error = _files.Link(FilePath(), BackupPath());
    if (error && LinksUnsupported(error)) {
        // Moving the file away leaves a moment with the backup alone, which loading accepts.
        error = _files.Rename(FilePath(), BackupPath());
    }
    if (error) {
        failure = "cannot keep the backup: " + error.message();
        return false;
    }
    return true;
}

void FilePreferenceStore::Say(const std::string& line) const {
    _log.Write(line);
}

}  // namespace engine
