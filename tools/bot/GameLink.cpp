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

void CloseFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace

GameLink::~GameLink() {
    if (_pid > 0) {
        Finish(0.0);
    }
    CloseFd(_in);
    CloseFd(_out);
}

bool GameLink::Start(const std::string& program, const std::vector<std::string>& args,
                     std::string& error) {
    int toGame[2];
    int fromGame[2];
    if (::pipe(toGame) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    if (::pipe(fromGame) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        ::close(toGame[0]);
        ::close(toGame[1]);
        return false;
    }
    // A game that stops early must not kill the bot with SIGPIPE: the write reports it instead.
    ::signal(SIGPIPE, SIG_IGN);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) {
            ::close(fd);
        }
        return false;
    }
    if (pid == 0) {
        ::dup2(toGame[0], STDIN_FILENO);
        ::dup2(fromGame[1], STDOUT_FILENO);
        for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) {
            ::close(fd);
        }
        ::execv(program.c_str(), argv.data());
        const std::string message = "partydoor_bot: cannot run '" + program + "': " +
                                    std::strerror(errno) + "\n";
        [[maybe_unused]] const ssize_t ignored =
            ::write(STDERR_FILENO, message.data(), message.size());
        ::_exit(127);
    }
    ::close(toGame[0]);
    ::close(fromGame[1]);
    _pid = pid;
    _in = toGame[1];
    _out = fromGame[0];
    ::fcntl(_in, F_SETFD, FD_CLOEXEC);
    ::fcntl(_out, F_SETFD, FD_CLOEXEC);
    return true;
}

bool GameLink::Send(const std::string& line) {
    if (_in < 0) {
        return false;
    }
    const std::string text = line + "\n";
    std::size_t written = 0;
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
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(timeoutSeconds));
    while (true) {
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
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(timeoutSeconds));
    int status = 0;
    while (true) {
        const pid_t done = ::waitpid(_pid, &status, WNOHANG);
        if (done == _pid) {
            _pid = -1;
            CloseFd(_out);
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (done < 0 && errno != EINTR) {
            _pid = -1;
            CloseFd(_out);
            return -1;
        }
        if (Clock::now() >= deadline) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, &status, 0);
            _pid = -1;
            CloseFd(_out);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
