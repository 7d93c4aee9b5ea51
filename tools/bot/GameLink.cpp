/*
 * Runs a program as a child process joined by two pipes, and exchanges whole lines of text with
 * it. Starting fills in the process id and the two pipe ends that sending, reading and finishing
 * then share, with -1 standing for "none" in all three. Output is collected in a buffer that
 * outlives each read, so a line may arrive in pieces or several lines at once. Finishing closes
 * the input first, then collects the exit status or kills the child, and leaves a short text on
 * how it ended.
 */
#include "GameLink.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Takes the descriptor by reference and resets it to -1, so a second close does nothing. Finish
// and the destructor both rely on that, as a number closed twice could by then belong to another
// file.
void CloseFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// Makes `fd` the child's `target` descriptor, kept open across the exec.
void Become(int fd, int target) {
    if (fd == target) {
        ::fcntl(fd, F_SETFD, 0);  // dup2 onto itself would keep the close-on-exec flag
    } else {
        ::dup2(fd, target);
    }
}

}  // namespace

// A child still held here gets no time to end by itself: with a timeout of 0, Finish looks once
// whether it has ended and otherwise kills it. Either way it is waited for, so no zombie stays
// behind.
GameLink::~GameLink() {
    if (_pid > 0) {
        Finish(0.0);
    }
    CloseFd(_in);
    CloseFd(_out);
}

bool GameLink::Start(const std::string& program, const std::vector<std::string>& args,
                     std::string& error, const std::string& errorFile) {
    // Close-on-exec from the start, so that a game started at the same time by another thread
    // never holds our ends of these pipes.
    int toGame[2];
    int fromGame[2];
    if (::pipe2(toGame, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    if (::pipe2(fromGame, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        ::close(toGame[0]);
        ::close(toGame[1]);
        return false;
    }
    // A game that stops early must not kill the bot with SIGPIPE: the write reports it instead.
    ::signal(SIGPIPE, SIG_IGN);

    // The pointers borrow the text of `program` and `args`, which outlive the exec. The program's
    // own name goes first and a null pointer ends the list, as execv demands.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    int errorFd = -1;
    if (!errorFile.empty()) {
        errorFd = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (errorFd < 0) {
            error = "cannot write '" + errorFile + "': " + std::strerror(errno);
            for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) {
                ::close(fd);
            }
            return false;
        }
    }
    // Put together before the fork, so that the child has only to write it out.
    const std::string cannotRun = "cannot run '" + program + "': ";

    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1], errorFd}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        return false;
    }
    if (pid == 0) {
        // Nothing that allocates from here to the exec: another thread may hold the
        // allocator's lock.
        Become(toGame[0], STDIN_FILENO);
        Become(fromGame[1], STDOUT_FILENO);
        if (errorFd >= 0) {
            Become(errorFd, STDERR_FILENO);
        }
        ::execv(program.c_str(), argv.data());
        // Reached only when execv failed. Start has already succeeded for the parent by then, so
        // the caller learns of it later: the output ends and Finish returns 127.
        const char* reason = std::strerror(errno);
        [[maybe_unused]] ssize_t ignored =
            ::write(STDERR_FILENO, cannotRun.data(), cannotRun.size());
        ignored = ::write(STDERR_FILENO, reason, std::strlen(reason));
        ignored = ::write(STDERR_FILENO, "\n", 1);
        ::_exit(127);
    }
    // The parent must drop the child's ends. If it kept the write end of the output pipe, ReadLine
    // would never see the end of the output after the game stopped.
    for (int fd : {toGame[0], fromGame[1], errorFd}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    _pid = pid;
    _in = toGame[1];
    _out = fromGame[0];
    _ending.clear();
    return true;
}

bool GameLink::Send(const std::string& line) {
    if (_in < 0) {
        return false;
    }
    const std::string text = line + "\n";
    std::size_t written = 0;
    // A pipe may take just part of the text, so the loop goes on from `written` until the newline
    // is out too. A signal that interrupts the write is no failure.
    while (written < text.size()) {
        const ssize_t n = ::write(_in, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::string> GameLink::ReadLine(double timeoutSeconds, std::string& why) {
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(timeoutSeconds));
    while (true) {
        // The buffer is searched before the pipe or the clock is looked at, so lines already
        // received are still handed out after the output closed or with a timeout of 0. With
        // "a\nb\nc" buffered, two calls return "a" and "b", and "c" waits for its newline.
        const std::size_t end = _pending.find('\n');
        if (end != std::string::npos) {
            std::string line = _pending.substr(0, end);
            _pending.erase(0, end + 1);
            return line;
        }
        if (_out < 0) {
            why = "the game closed its output";
            return std::nullopt;
        }
        // The time left is worked out anew on each pass, so interruptions and partial lines don't
        // extend the wait. It is cut to whole milliseconds: less than 1 ms left counts as run out.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            why = "no answer from the game within " + std::to_string(timeoutSeconds) + " s";
            return std::nullopt;
        }
        pollfd watched{_out, POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            continue;  // the deadline is checked above
        }
        char buffer[65536];
        const ssize_t n = ::read(_out, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // End of output and a read error are treated alike. Closing sets `_out` to -1, and the
        // next pass reports it.
        if (n <= 0) {
            CloseFd(_out);
            continue;
        }
        _pending.append(buffer, static_cast<std::size_t>(n));
    }
}

int GameLink::Finish(double timeoutSeconds) {
    CloseFd(_in);
    if (_pid <= 0) {
        return -1;
    }
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(timeoutSeconds));
    int status = 0;
    while (true) {
        // WNOHANG returns 0 at once while the game still runs, which lets the loop watch the
        // deadline as well.
        const pid_t done = ::waitpid(_pid, &status, WNOHANG);
        if (done == _pid) {
            _pid = -1;
            CloseFd(_out);
            if (WIFEXITED(status)) {
                _ending = "exit code " + std::to_string(WEXITSTATUS(status));
                return WEXITSTATUS(status);
            }
            _ending = "killed by signal " + std::to_string(WTERMSIG(status));
            return -1;
        }
        // The process can't be waited for, for instance because its status was already collected
        // elsewhere. The id is dropped, since it may no longer mean this game.
        if (done < 0 && errno != EINTR) {
            _pid = -1;
            CloseFd(_out);
            _ending = "lost track of the game";
            return -1;
        }
        // Tested after the wait above, so a game that has already ended keeps its real exit code
        // even with a timeout of 0.
        if (Clock::now() >= deadline) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, &status, 0);
            _pid = -1;
            CloseFd(_out);
            _ending = "killed after the timeout";
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
