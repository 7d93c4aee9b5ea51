/*
 * Stands between a caller and a real file system and decides for each counted operation whether to
 * forward it or to fail it. Arming sets a target operation and a countdown; Strikes does the
 * counting and the decision, and the wrappers ask it before they touch the inner file system. In
 * crash mode the first fault sets a flag that makes every later counted call fail until Heal.
 */
#include "engine/io/FaultInjectingFileSystem.h"

namespace engine {

namespace {

std::error_code InjectedError() {
    return std::make_error_code(std::errc::io_error);
}

}  // namespace

// Replaces a fault armed earlier. An nth below 1 counts as 1, because a countdown of 0 means
// nothing is armed.
void FaultInjectingFileSystem::FailOn(FileOperation operation, int nth, FaultMode mode) {
    _target = operation;
    _remaining = nth < 1 ? 1 : nth;
    _mode = mode;
}

// The call counts are kept, so Count still covers what came before.
void FaultInjectingFileSystem::Heal() {
    _remaining = 0;
    _crashed = false;
}

bool FaultInjectingFileSystem::Strikes(FileOperation operation) {
    ++_counts[Index(operation)];
    if (_crashed) {
        return true;
    }
    // The order of the tests matters: the countdown drops only for the armed operation. With nth =
    // 3 it goes 3, 2, 1, 0 and the third call fails; at 0 the fault is spent, so in error mode the
    // fourth passes.
    if (_remaining == 0 || operation != _target || --_remaining > 0) {
        return false;
    }
    _crashed = _mode == FaultMode::Crash;
    return true;
}

std::error_code FaultInjectingFileSystem::ReadFile(const std::filesystem::path& path,
                                                   std::string& contents) {
    return Strikes(FileOperation::Read) ? InjectedError() : _inner.ReadFile(path, contents);
}

// Neither counted nor failed: it answers from the inner file system even after a crash.
bool FaultInjectingFileSystem::Exists(const std::filesystem::path& path) {
    return _inner.Exists(path);
}

std::error_code FaultInjectingFileSystem::CreateFolder(const std::filesystem::path& path) {
    return Strikes(FileOperation::CreateFolder) ? InjectedError() : _inner.CreateFolder(path);
}

std::error_code FaultInjectingFileSystem::OpenForWrite(const std::filesystem::path& path,
                                                       FileHandle& file) {
    return Strikes(FileOperation::Open) ? InjectedError() : _inner.OpenForWrite(path, file);
}

std::error_code FaultInjectingFileSystem::Write(FileHandle file, std::string_view data,
                                                std::size_t& written) {
    // Taken before Strikes, which may set _crashed in this very call. It tells the write that the
    // fault hits, which still stores half, from writes after the crash, which store nothing.
    const bool wasCrashed = _crashed;
    if (!Strikes(FileOperation::Write)) {
        return _inner.Write(file, data, written);
    }
    written = 0;
    if (!wasCrashed) {
        // The disk filled up halfway through this write.
        std::size_t half = 0;
        // Of 10 bytes, 5 are passed on; `written` reports what the inner write took of them.
        _inner.Write(file, data.substr(0, data.size() / 2), half);
        written = half;
        return std::make_error_code(std::errc::no_space_on_device);
    }
    return InjectedError();
}

std::error_code FaultInjectingFileSystem::Sync(FileHandle file) {
    return Strikes(FileOperation::Sync) ? InjectedError() : _inner.Sync(file);
}

std::error_code FaultInjectingFileSystem::Close(FileHandle file) {
    if (Strikes(FileOperation::Close)) {
        _inner.Close(file);  // the handle is gone either way, as with a real failed close
        return InjectedError();
    }
    return _inner.Close(file);
}

std::error_code FaultInjectingFileSystem::Link(const std::filesystem::path& existing,
                                               const std::filesystem::path& created) {
    return Strikes(FileOperation::Link) ? InjectedError() : _inner.Link(existing, created);
}

std::error_code FaultInjectingFileSystem::Rename(const std::filesystem::path& from,
                                                 const std::filesystem::path& to) {
    return Strikes(FileOperation::Rename) ? InjectedError() : _inner.Rename(from, to);
}

std::error_code FaultInjectingFileSystem::Remove(const std::filesystem::path& path) {
    return Strikes(FileOperation::Remove) ? InjectedError() : _inner.Remove(path);
}

std::error_code FaultInjectingFileSystem::SyncFolder(const std::filesystem::path& path) {
    return Strikes(FileOperation::SyncFolder) ? InjectedError() : _inner.SyncFolder(path);
}

}  // namespace engine
