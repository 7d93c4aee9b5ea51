/*
 * Turns asset references into paths below the content folder and reads them, either on the calling
 * thread or through a single worker. Background work goes into one queue guarded by a mutex; the
 * worker takes jobs in order, runs each outside the lock and posts its completion to the
 * main-thread queue. Without a worker the same queue waits until WaitIdle drains it on the calling
 * thread.
 */
#include "engine/io/Assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/io/Log.h"
#include "engine/io/MainThreadQueue.h"

namespace engine {

Assets::Assets(std::filesystem::path root, Log& log, MainThreadQueue& completions, bool worker)
    : _root(std::filesystem::weakly_canonical(std::move(root))),
      _log(log),
      _completions(completions) {
    if (worker) {
        _worker = std::thread([this] { WorkerLoop(); });
    }
}

// Jobs still queued are dropped together with their completions: WorkerLoop looks at _stopping
// before it takes another, so the join waits for at most the job now running.
Assets::~Assets() {
    if (!_worker.joinable()) {
        return;
    }
    {
        // Set under the lock, or the worker could test the flag, miss the change and then sleep
        // through the notify.
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _worker.join();
}

std::optional<std::filesystem::path> Assets::Resolve(std::string_view reference) const {
    if (reference.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path relative(reference);
    if (relative.is_absolute() || relative.has_root_name()) {
        return std::nullopt;
    }
    const std::filesystem::path full = (_root / relative).lexically_normal();
    // Compared by path component, not as text: with the root /g/content, `../content2/a` becomes
    // /g/content2/a, which shares the root's letters but is refused.
    const auto [rootEnd, fullIt] =
        std::mismatch(_root.begin(), _root.end(), full.begin(), full.end());
    if (rootEnd != _root.end() || fullIt == full.end()) {
        return std::nullopt;
    }
    return full;
}

bool Assets::Exists(std::string_view reference) const {
    const auto path = Resolve(reference);
    std::error_code error;
    return path && (std::filesystem::is_regular_file(*path, error) || IsServedElsewhere(reference));
}

bool Assets::IsServedElsewhere(std::string_view reference) const {
    const auto path = Resolve(reference);
    // Entries match as normalised paths below the root with forward slashes, so `img/../a.png` is
    // looked up as `a.png`.
    return path && !_elsewhere.empty() &&
           _elsewhere.count(path->lexically_relative(_root).generic_string()) != 0;
}

std::optional<std::string> Assets::ReadTextQuiet(std::string_view reference,
                                                 std::string& problem) const {
    const auto path = Resolve(reference);
    if (!path) {
        problem = "refused asset reference outside the content folder: " + std::string(reference);
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        problem = "cannot read asset " + std::string(reference) + " (" + path->string() + ")";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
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
    // Shared by both lambdas without a lock: the completion is posted only after the work that
    // fills them has returned.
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
    // An empty queue is not enough, as a job leaves it before it runs; _busy covers that gap.
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

void Assets::RunQueuedHere() {
    // Work queued by work runs too, as the worker would have taken it before falling idle.
    while (!_jobs.empty()) {
        // Taken off the queue before it runs, since the job may itself add to _jobs through
        // RunAsync.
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
            if (_stopping) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
            _busy = true;
        }
        // Runs without the lock, so that other threads, and the job itself, can call RunAsync
        // meanwhile.
        job();
        {
            const std::lock_guard lock(_mutex);
            _busy = false;
        }
        _idle.notify_all();
    }
}

}  // namespace engine
