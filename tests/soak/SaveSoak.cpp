#include "soak/SaveSoak.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

extern char** environ;

namespace save_soak {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

// The music volume goes in tenths, from 0 to 10 steps; the default is full.
constexpr int FullSteps = 10;
constexpr auto StartTimeout = std::chrono::seconds(60);

// How the game stores a volume of `steps` tenths.
std::string StoredText(int steps) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", steps / 10.0);
    return text;
}

// How the game's settings show it.
std::string ShownText(int steps) {
    return std::to_string(steps * 10) + "%";
}

std::string Quote(const std::string& text) {
    return Json(text.substr(0, 80)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Tail(const std::string& text) {
    return text.size() <= 600 ? text : "..." + text.substr(text.size() - 600);
}

// What a data folder holds, read the way the game loads it: preferences.json, or its backup
// when it is missing.
struct Record {
    std::optional<int> steps;  // the stored volume; nothing when none is stored
    std::string garbage;       // what is wrong, when the folder holds no good record
};

Record ReadRecord(const fs::path& data) {
    Record record;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(data, error)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".unreadable-") != std::string::npos) {
            record.garbage = "a file was moved aside: " + name;
            return record;
        }
    }
    fs::path file = data / "preferences.json";
    if (!fs::exists(file)) {
        file += ".bak";
        if (!fs::exists(file)) {
            return record;
        }
    }
    const std::string text = ReadFile(file);
    const Json stored = Json::parse(text, nullptr, false);
    if (stored.is_discarded() || !stored.is_object()) {
        record.garbage = file.filename().string() + " is no JSON object: " + Quote(text);
        return record;
    }
    for (const auto& [key, value] : stored.items()) {
        if (!value.is_string()) {
            record.garbage = file.filename().string() + ": " + key + " is no string";
            return record;
        }
    }
    if (!stored.contains("MusicVolume")) {
        return record;
    }
    const std::string volume = stored["MusicVolume"].get<std::string>();
    for (int steps = 0; steps <= FullSteps; ++steps) {
        if (volume == StoredText(steps)) {
            record.steps = steps;
            return record;
        }
    }
    record.garbage = file.filename().string() + " holds a volume never written: " + Quote(volume);
    return record;
}

std::string Describe(const std::optional<int>& steps) {
    return steps ? StoredText(*steps) : "nothing";
}

void SetBlocking(int fd, bool blocking) {
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

// One run of the saver: its script goes in through a pipe, its dump lines come back through
// another, and it runs until killed (or until the script says quit).
class Run {
  public:
    Run(const Saver& saver, const fs::path& data, std::optional<int> stored)
        : _errors(data.parent_path() / "saver.err"), _steps(stored.value_or(FullSteps)) {
        int in[2];
        int out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
            _problem = std::string("pipe: ") + std::strerror(errno);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, _errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::vector<std::string> args{saver.program};
        args.insert(args.end(), saver.args.begin(), saver.args.end());
        args.push_back("--data-dir");
        args.push_back(data.string());
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> variables{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
        for (char** variable = environ; *variable != nullptr; ++variable) {
            if (std::strncmp(*variable, "SDL_", 4) != 0) {
                variables.emplace_back(*variable);
            }
        }
        std::vector<char*> envp;
        for (std::string& variable : variables) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        const int spawned = ::posix_spawn(&_pid, saver.program.c_str(), &actions, nullptr,
                                          argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        _in = in[1];
        _out = out[0];
        if (spawned != 0) {
            _pid = -1;
            _problem = "cannot start " + saver.program + ": " + std::strerror(spawned);
            return;
        }
        SetBlocking(_in, false);
        SetBlocking(_out, false);
        // The menu first, then the settings, then the value that the saver loaded.
        _pending = "wait 0.5\ntap SettingButton\ndump\n";
    }

    ~Run() {
        if (_pid > 0) {
            Kill();
        }
        CloseInput();
        if (_out >= 0) {
            ::close(_out);
        }
    }

    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    const std::string& Problem() const { return _problem; }
    // Saves confirmed done: dump lines after the first.
    long Saves() const { return _lines > 0 ? _lines - 1 : 0; }
    const std::vector<int>& Sent() const { return _sent; }
    bool Ended() const { return _ended; }

    // Feeds the save loop and reads dump lines until `done` holds, the deadline passes or the
    // saver's output ends; true when `done` held.
    bool Pump(Clock::time_point deadline, const std::function<bool()>& done) {
        char buffer[65536];
        while (!done()) {
            const auto now = Clock::now();
            if (now >= deadline || _ended) {
                return false;
            }
            Refill();
            pollfd fds[2] = {{_out, POLLIN, 0}, {_in, POLLOUT, 0}};
            const nfds_t count = _in >= 0 && !_pending.empty() ? 2 : 1;
            const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now);
            const timespec wait{static_cast<time_t>(left.count() / 1000000000),
                                static_cast<long>(left.count() % 1000000000)};
            if (::ppoll(fds, count, &wait, nullptr) < 0 && errno != EINTR) {
                _problem = std::string("poll: ") + std::strerror(errno);
                return false;
            }
            if (fds[0].revents != 0) {
                const ssize_t got = ::read(_out, buffer, sizeof buffer);
                if (got == 0) {
                    _ended = true;
                } else if (got > 0) {
                    Take(buffer, static_cast<std::size_t>(got));
                }
            }
            if (count == 2 && fds[1].revents != 0) {
                const ssize_t put = ::write(_in, _pending.data(), _pending.size());
                if (put > 0) {
                    _pending.erase(0, static_cast<std::size_t>(put));
                } else if (put < 0 && errno != EAGAIN && errno != EINTR) {
                    CloseInput();  // it reads no more: it has ended or is ending
                }
            }
        }
        return true;
    }

    // Sends the rest of a clean run: one more save, its dump, quit.
    void Finish() {
        _last = true;
        AddTap();
        _pending += "quit\n";
    }

    // Kills the saver and reads what it printed before it died; its exit status.
    int Kill() {
        ::kill(_pid, SIGKILL);
        return Wait();
    }

    int Wait() {
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
        CloseInput();
        SetBlocking(_out, true);
        char buffer[65536];
        for (ssize_t got; (got = ::read(_out, buffer, sizeof buffer)) != 0;) {
            if (got < 0 && errno != EINTR) {
                break;
            }
            if (got > 0) {
                Take(buffer, static_cast<std::size_t>(got));
            }
        }
        _ended = true;
        return status;
    }

    // What the saver showed after loading, compared with what the folder held before it ran.
    // Whether the first dump line has come whole: the game started and showed its screen.
    bool Shown() const { return _lines > 0; }

    std::string CheckShown(const std::optional<int>& stored) const {
        const Json dump = Json::parse(_first, nullptr, false);
        if (dump.is_discarded() || !dump.contains("objects")) {
            return "the first dump is no JSON object: " + Quote(_first);
        }
        for (const Json& object : dump["objects"]) {
            const std::string path = object.value("path", "");
            const std::string end = "MusicVolume/Track/Value";
            if (path.size() >= end.size() &&
                path.compare(path.size() - end.size(), end.size(), end) == 0) {
                const std::string shown = object.value("text", "");
                const std::string expected = ShownText(stored.value_or(FullSteps));
                return shown == expected
                           ? ""
                           : "stored " + Describe(stored) + ", but the settings show " + shown;
            }
        }
        return "the settings show no music volume";
    }

    std::string ErrorTail() const { return Tail(ReadFile(_errors)); }

  private:
    void Take(const char* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            if (_lines == 0) {
                _first += data[i];
            }
            if (data[i] == '\n') {
                ++_lines;
            }
        }
    }

    // Up to a pipe's worth of taps ahead, each followed by a dump.
    void Refill() {
        if (_last || _in < 0 || !_pending.empty()) {
            return;
        }
        while (_sent.size() < static_cast<std::size_t>(Saves()) + 2000 && _pending.size() < 4096) {
            AddTap();
        }
    }

    // Down to nothing and back up to full, again and again: every tap changes the volume, so
    // every tap saves, and a save never writes the value of the one before it.
    void AddTap() {
        if (_steps == 0 || _steps == FullSteps) {
            _down = _steps != 0;
        }
        _steps += _down ? -1 : 1;
        _sent.push_back(_steps);
        _pending += _down ? "tap MusicVolume/Minus\ndump\n" : "tap MusicVolume/Plus\ndump\n";
    }

    void CloseInput() {
        if (_in >= 0) {
            ::close(_in);
            _in = -1;
        }
        _pending.clear();
    }

    fs::path _errors;
    std::string _problem;
    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    std::string _pending;
    std::string _first;
    long _lines = 0;
    bool _ended = false;
    bool _last = false;
    int _steps;
    bool _down = true;
    std::vector<int> _sent;  // the volume each tap sent saves, in order
};

}  // namespace

Figures Soak(const Saver& saver, const fs::path& data, const Options& options) {
    const auto began = Clock::now();
    Figures figures;
    std::mt19937 random(options.seed);
    std::uniform_int_distribution<int> delay(0, options.maxDelayMicroseconds);
    std::uniform_int_distribution<int> startupDelay(0, options.maxStartupMicroseconds);
    fs::remove_all(data);
    fs::create_directories(data);
    std::optional<int> stored;
    const auto fault = [&](const std::string& line) {
        ++figures.faults;
        figures.problems.push_back(line);
    };

    for (int kill = 1; kill <= options.kills; ++kill) {
        const std::string at = "kill " + std::to_string(kill) + ": ";
        Run run(saver, data, stored);
        if (!run.Problem().empty()) {
            fault(at + run.Problem());
            break;
        }
        const bool duringStartup = options.startupEvery > 0 && kill % options.startupEvery == 0;
        // Killing starts once this run's first save is done, so that every run proves that
        // saving works after the kill before it; but some kills come while it starts.
        if (duringStartup) {
            run.Pump(Clock::now() + std::chrono::microseconds(startupDelay(random)),
                     [] { return false; });
        } else if (!run.Pump(Clock::now() + StartTimeout, [&] { return run.Saves() >= 1; })) {
            const int status = run.Kill();
            fault(at +
                  (run.Ended() ? "the saver ended by itself (status " + std::to_string(status) + ")"
                               : "no save was done within a minute") +
                  "; its errors: " + run.ErrorTail());
            break;
        }
        if (!duringStartup) {
            run.Pump(Clock::now() + std::chrono::microseconds(delay(random)), [] { return false; });
        }
        if (run.Ended()) {
            const int status = run.Wait();
            fault(at + "the saver ended by itself (status " + std::to_string(status) +
                  "); its errors: " + run.ErrorTail());
            break;
        }
        run.Kill();
        ++figures.kills;
        figures.saves += run.Saves();
        if (!run.Shown()) {
            ++figures.startup;
        } else if (const std::string shown = run.CheckShown(stored); !shown.empty()) {
            fault(at + shown);
        }
        if (fs::exists(data / "preferences.json.tmp")) {
            ++figures.midSave;
        }

        // The saves done are those before the last dump line; the next one may have landed too.
        const std::vector<int>& sent = run.Sent();
        const std::size_t done = static_cast<std::size_t>(run.Saves());
        const std::optional<int> old = done == 0 ? stored : std::optional<int>(sent[done - 1]);
        const std::optional<int> next =
            done < sent.size() ? std::optional<int>(sent[done]) : std::nullopt;
        const Record record = ReadRecord(data);
        std::string lost;
        if (!record.garbage.empty()) {
            lost = record.garbage;
        } else if (record.steps != old && (!next || record.steps != next)) {
            lost = "stored " + Describe(record.steps) + " after " + std::to_string(done) +
                   " saves, expected " + Describe(old) + (next ? " or " + Describe(next) : "");
        }
        if (!lost.empty()) {
            ++figures.losses;
            figures.problems.push_back(at + lost);
            if (options.stopAtLoss) {
                break;
            }
            // Start afresh, so that the next kills are judged on their own.
            fs::remove_all(data);
            fs::create_directories(data);
            stored.reset();
            continue;
        }
        stored = record.steps;
    }

    // A last run that saves once and quits: the folder left by the kills loads and saves.
    if (figures.faults == 0 && !(options.stopAtLoss && figures.losses > 0)) {
        Run run(saver, data, stored);
        run.Finish();
        run.Pump(Clock::now() + StartTimeout, [] { return false; });
        const int status = run.Ended() ? run.Wait() : run.Kill();
        const Record record = ReadRecord(data);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || run.Saves() != 1) {
            fault("the last run did not save and quit (status " + std::to_string(status) +
                  "); its errors: " + run.ErrorTail());
        } else if (const std::string shown = run.CheckShown(stored); !shown.empty()) {
            fault("last run: " + shown);
        } else if (!record.garbage.empty() || record.steps != run.Sent().front()) {
            fault("the last run's save did not land: " +
                  (record.garbage.empty() ? "stored " + Describe(record.steps) : record.garbage));
        }
    }
    figures.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    return figures;
}

}  // namespace save_soak
