/*
 * Turns asset references into files below one root folder and reads them, on the calling thread or
 * on a single worker. A reference is checked first as text and then against the disk, and reading
 * uses the path that the second check returns. Asynchronous work is a queue of jobs under one
 * mutex: a job does its work, then posts its completion for the main thread, so completions are
 * posted in queue order. Without a worker the same jobs wait until WaitIdle runs them.
 */
#include "engine/io/Assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/io/Log.h"
#include "engine/io/MainThreadQueue.h"

namespace engine {

namespace {

// What one look at each name below the canonical `root` tells of `full`: a regular file reached
// through plain folders (the common case), nothing there at the end of plain folders, or neither
// (a link on the way, a file where a folder should be), which the system's whole resolution then
// tells apart.
struct PlainLook {
    enum { File, Missing, Unknown } kind = Unknown;
    std::uintmax_t size = 0;
};

PlainLook LookPlainly(int rootFolder, const std::filesystem::path& root,
                      const std::filesystem::path& full) {
    auto name = full.begin();
    // Skips the root's own names, so `full` must begin with `root`, as Resolve ensures. With root
    // /c and full /c/a/b.png the loop looks at "a", then at "a/b.png".
    std::advance(name, std::distance(root.begin(), root.end()));
    // Looked at from the open root folder, so that the system walks only the names below it.
    std::string path = rootFolder >= 0 ? std::string() : root.string();
    struct stat status {};
    bool last = false;
    for (; name != full.end(); ++name) {
        const std::string& part = name->native();
        // A reference that ends in a slash leaves an empty last name; the full resolution in
        // ResolveFile decides about it.
        if (part.empty() || part == "." || part == "..") {
            return {};
        }
        if (!path.empty()) {
            path += '/';
        }
        path += part;
        // The no-follow flag covers just the last name of a path, so each longer prefix gets its
        // own look; otherwise a link in the middle would be followed unnoticed.
        if (::fstatat(rootFolder >= 0 ? rootFolder : AT_FDCWD, path.c_str(), &status,
                      AT_SYMLINK_NOFOLLOW) != 0) {
            return {errno == ENOENT ? PlainLook::Missing : PlainLook::Unknown};
        }
        last = std::next(name) == full.end();
        if (!(last ? S_ISREG(status.st_mode) : S_ISDIR(status.st_mode))) {
            return {};
        }
    }
    if (!last) {
        return {};
    }
    return {PlainLook::File, static_cast<std::uintmax_t>(status.st_size)};
}

}  // namespace

// `_rootFolder` opens the canonical `_root`, so `_root` must stay declared before it. The thread
// starts in the body, once the members it uses exist. If the open fails, the -1 makes LookPlainly
// use full paths.
Assets::Assets(std::filesystem::path root, Log& log, MainThreadQueue& completions, bool worker)
    : _root(std::filesystem::weakly_canonical(std::move(root))),
      _log(log),
      _completions(completions),
      _rootFolder(::open(_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (worker) {
        _worker = std::thread([this] { WorkerLoop(); });
    }
}

// A job already running is finished and posts its completion; jobs still queued are dropped
// without running.
Assets::~Assets() {
    if (_worker.joinable()) {
        {
            // Set under the lock, or the worker could test the flag, miss the wake-up and then
            // sleep for good, leaving join() waiting.
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        _worker.join();
    }
    if (_rootFolder >= 0) {
        ::close(_rootFolder);
    }
}

// Works on text alone, so the file need not exist and links are not seen. With root /c,
// "a/../b.png" becomes /c/b.png, while "../x" becomes /x and gives nothing.
std::optional<std::filesystem::path> Assets::Resolve(std::string_view reference) const {
    if (reference.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path relative(reference);
    if (relative.is_absolute() || relative.has_root_name()) {
        return std::nullopt;
    }
    const std::filesystem::path full = (_root / relative).lexically_normal();
    // Compared name by name, not as strings: /cx/y does not count as inside /c. The second test
    // refuses the root itself, as "../c" would give.
    const auto [rootEnd, fullIt] =
        std::mismatch(_root.begin(), _root.end(), full.begin(), full.end());
    if (rootEnd != _root.end() || fullIt == full.end()) {
        return std::nullopt;
    }
    return full;
}

// Goes by the reference's extension, not by a link's target, and is case-sensitive: ".JSON" gets
// the 8 MiB of the last case.
std::uintmax_t Assets::SizeBound(std::string_view reference) {
    const std::string extension = std::filesystem::path(reference).extension().string();
    constexpr std::uintmax_t MiB = 1024 * 1024;
    if (extension == ".json") {
        return 4 * MiB;
    }
    if (extension == ".ogg" || extension == ".wav") {
        return 16 * MiB;
    }
    return 8 * MiB;
}

std::optional<std::filesystem::path> Assets::ResolveFile(std::string_view reference,
                                                         std::string& problem) const {
    const auto path = Resolve(reference);
    if (!path) {
        problem = "outside the content folder";
        return std::nullopt;
    }
    const PlainLook look = LookPlainly(_rootFolder, _root, *path);
    // A plain file over its bound falls through to the slower path, which words the problem with
    // both sizes.
    if (look.kind == PlainLook::File && look.size <= SizeBound(reference)) {
        return path;  // no link on the way: the path is the file's real one
    }
    if (look.kind == PlainLook::Missing) {
        problem = "missing";
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(*path, error);
    if (error) {
        problem = error == std::errc::no_such_file_or_directory ? "missing" : error.message();
        return std::nullopt;
    }
    // The same test as in Resolve, now with links followed. A link that stays inside the root
    // passes, and the caller gets its target's path.
    const auto [rootEnd, realIt] =
        std::mismatch(_root.begin(), _root.end(), real.begin(), real.end());
    if (rootEnd != _root.end() || realIt == real.end()) {
        problem = "a link that leads outside the content folder, to " + real.string();
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(real, error)) {
        problem = "not a regular file";
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(real, error);
    // `error` is tested first because a failed file_size gives the largest possible number. A file
    // of exactly the bound is accepted.
    if (error || size > SizeBound(reference)) {
        problem = error ? error.message()
                        : "too large (" + std::to_string(size) + " bytes, at most " +
                              std::to_string(SizeBound(reference)) + ")";
        return std::nullopt;
    }
    return real;
}

std::string Assets::WhyNot(std::string_view reference) const {
    std::string problem;
    // ResolveFile has to run first, since it fills `problem`. The word "missing" must match what
    // it writes there.
    if (ResolveFile(reference, problem) || IsServedElsewhere(reference) || problem == "missing") {
        return {};
    }
    return " (" + problem + ")";
}

// Only the pointer changes under the lock; the set is const, so the caller may keep sharing it.
void Assets::AssumeExisting(std::shared_ptr<const std::set<std::string, std::less<>>> references) {
    const std::lock_guard lock(_assumedMutex);
    _assumed = std::move(references);
}

bool Assets::Exists(std::string_view reference) const {
    {
        const std::lock_guard lock(_assumedMutex);
        // Matches the reference's exact text: "a/../b.png" is not found under "b.png" and goes on
        // to the disk check.
        if (_assumed && _assumed->find(reference) != _assumed->end()) {
            return true;
        }
    }
    std::string problem;
    return ResolveFile(reference, problem) || IsServedElsewhere(reference);
}

bool Assets::IsServedElsewhere(std::string_view reference) const {
    if (_elsewhere.empty()) {
        return false;
    }
    const auto path = Resolve(reference);
    // Looked up in normalized form with forward slashes, so "a/./b.png" finds "a/b.png"; entries
    // must be stored in that form.
    return path && _elsewhere.count(path->lexically_relative(_root).generic_string()) != 0;
}

std::optional<std::string> Assets::ReadTextQuiet(std::string_view reference,
                                                 std::string& problem) const {
    // Asked separately from ResolveFile to give a refused reference its own wording.
    if (!Resolve(reference)) {
        problem = "refused asset reference outside the content folder: " + std::string(reference);
        return std::nullopt;
    }
    std::string why;
    const auto path = ResolveFile(reference, why);
    if (!path) {
        problem = "cannot read asset " + std::string(reference) + ": " + why;
        return std::nullopt;
    }
    std::optional<std::string> text = ReadWhole(*path);
    if (!text) {
        problem = "cannot read asset " + std::string(reference) + " (" + path->string() + ")";
    }
    return text;
}

// Opened at the end, so that tellg gives the size. If the file shrank meanwhile, the short read
// trims `bytes` to what arrived and leaves the stream failed, which skips the second step.
// Otherwise that step appends whatever follows the first `size` bytes, often nothing.
std::optional<std::string> Assets::ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    in.seekg(0);
    std::string bytes;
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), size);
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (in) {
        std::ostringstream grown;
        grown << in.rdbuf();
        bytes += grown.str();
    }
    return bytes;
}

std::optional<std::string> Assets::ReadText(std::string_view reference) const {
    std::string problem;
    auto text = ReadTextQuiet(reference, problem);
    if (!text) {
        _log.Write(problem);
    }
    return text;
}

void Assets::LoadTextAsync(std::string reference,
                           std::function<void(std::optional<std::string>)> done) {
    // Shared by both callbacks: the worker fills them before the completion is posted, and the
    // main thread reads them afterwards. The completion logs through `this`, so this object must
    // still exist when it runs.
    auto result = std::make_shared<std::optional<std::string>>();
    auto problem = std::make_shared<std::string>();
    RunAsync([this, reference, result, problem] { *result = ReadTextQuiet(reference, *problem); },
             [this, result, problem, done = std::move(done)] {
                 if (!*result) {
                     _log.Write(*problem);
                 }
                 done(std::move(*result));
             });
}

void Assets::RunAsync(std::function<void()> work, std::function<void()> done) {
    {
        const std::lock_guard lock(_mutex);
        // Posting comes after `work` within the same job, so `done` can rely on its results. The
        // lambda is mutable so that `done` can be moved out, which means a job can run just once.
        _jobs.push_back([this, work = std::move(work), done = std::move(done)]() mutable {
            work();
            _completions.Post(std::move(done));
        });
    }
    _wake.notify_one();
}

void Assets::WaitIdle() {
    if (!_worker.joinable()) {
        RunQueuedHere();
        return;
    }
    std::unique_lock lock(_mutex);
    // An empty queue is not enough, because a job leaves it before it runs. On return the finished
    // jobs have posted their completions, but this does not run them.
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

void Assets::RunQueuedHere() {
    // Work queued by work runs too, as the worker would have taken it before falling idle.
    while (!_jobs.empty()) {
        // Taken off the queue before it runs, since the job may queue more. `_mutex` is not held
        // here: RunAsync locks it, and it is not recursive.
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        job();
    }
}

void Assets::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            // Stopping goes before waiting jobs, so destruction does not work through the queue.
            if (_stopping) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
            // Set under the same lock as the pop, so WaitIdle cannot see an empty queue and an
            // idle worker in between.
            _busy = true;
        }
        job();
        {
            const std::lock_guard lock(_mutex);
            _busy = false;
        }
        _idle.notify_all();
    }
}

}  // namespace engine
