#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

class Log;
class MainThreadQueue;

// Content files by asset reference (a relative path inside the content folder). Reads may run
// on a worker thread; their completions arrive on the main thread at a later frame.
class Assets {
  public:
    // Without `worker` (a browser page has no threads), queued work runs on the main thread when
    // WaitIdle() is called, which each frame does before collecting completions.
    Assets(std::filesystem::path root, Log& log, MainThreadQueue& completions, bool worker = true);
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;
    ~Assets();

    const std::filesystem::path& Root() const { return _root; }
    // The file a reference names, or nothing when the reference is empty, absolute or leaves
    // the content folder.
    std::optional<std::filesystem::path> Resolve(std::string_view reference) const;
    // The file a reference names when it may be read: a regular file (not a pipe or a device),
    // whose real path, links followed, lies inside the content folder's, and no larger than the
    // bound of its kind (`SizeBound`); else nothing, with `problem` saying why.
    std::optional<std::filesystem::path> ResolveFile(std::string_view reference,
                                                     std::string& problem) const;
    // The largest file read for a reference: 4 MiB for a record or a layout (`.json`), 16 MiB for
    // a sound (`.ogg`, `.wav`), 8 MiB for a picture and anything else.
    static std::uintmax_t SizeBound(std::string_view reference);
    // Every byte of a file, read at once at the size the system gives (and what it grew by since);
    // nothing when it cannot be opened.
    static std::optional<std::string> ReadWhole(const std::filesystem::path& file);
    bool Exists(std::string_view reference) const;
    // References that the loading thread has just found to exist, for the build that reads what
    // it read ahead: while set, Exists answers for them without looking at the disk again. Null
    // clears it.
    void AssumeExisting(std::shared_ptr<const std::set<std::string, std::less<>>> references);
    // Why a reference that does not exist cannot be read, for a content problem's line: empty
    // when it exists or is simply missing, else " (a link that leads outside …)" and the like.
    std::string WhyNot(std::string_view reference) const;
    // Files that the platform shows or plays itself from elsewhere (a browser fetches pictures and
    // sounds by their address): they exist for the game without being in the content folder, and
    // reading one here fails as for any missing file.
    void ServeElsewhere(std::set<std::string> references) { _elsewhere = std::move(references); }
    bool IsServedElsewhere(std::string_view reference) const;
    // Reads a file now, on the calling thread; nothing on failure (reported once in the log).
    std::optional<std::string> ReadText(std::string_view reference) const;
    // The same without the log line, safe on the worker: `problem` says what went wrong.
    std::optional<std::string> ReadTextQuiet(std::string_view reference,
                                             std::string& problem) const;
    // Reads a file on the worker; `done` runs on the main thread with the text or nothing.
    void LoadTextAsync(std::string reference, std::function<void(std::optional<std::string>)> done);
    // Runs `work` on the worker, then `done` on the main thread: decoding off the main thread.
    void RunAsync(std::function<void()> work, std::function<void()> done);
    // Waits until the worker has nothing queued (tests and start-up checks).
    void WaitIdle();

  private:
    void WorkerLoop();
    void RunQueuedHere();

    std::filesystem::path _root;
    Log& _log;
    MainThreadQueue& _completions;
    int _rootFolder = -1;  // the root folder, open for looking at names below it; -1 when not
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _jobs;
    bool _busy = false;
    bool _stopping = false;
    std::set<std::string> _elsewhere;
    mutable std::mutex _assumedMutex;
    std::shared_ptr<const std::set<std::string, std::less<>>> _assumed;
    std::thread _worker;  // not started without a worker
};

}  // namespace engine
