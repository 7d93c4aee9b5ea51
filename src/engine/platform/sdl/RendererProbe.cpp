/*
 * Runs the program a second time as a short-lived child and reads back which accelerated renderer
 * it got. Asked must have run in this process before Start will spawn anything; Start leaves the
 * child's process id and the read end of a pipe in the object, and Finish collects the text and
 * parses it into the facts. In the child, Run does the SDL work and prints the three lines that
 * Finish expects. Whatever Finish has not cleared, the destructor ends.
 */
#include "engine/platform/sdl/RendererProbe.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace engine {

namespace {
// A probe that says nothing in this long is given up on.
constexpr int AnswerMilliseconds = 3000;
// Whether this binary's entry point answers as the probe (it asked Asked).
bool answers = false;
}  // namespace

// After a Finish that read to the end both fields are -1 and nothing happens here. Otherwise the
// child may still be running: it is killed, then waited for so that it does not stay behind as a
// zombie.
RendererProbe::~RendererProbe() {
    if (_answer >= 0) {
        close(_answer);
    }
    if (_child > 0) {
        kill(_child, SIGKILL);
        waitpid(_child, nullptr, 0);
    }
}

// Called in the parent as well as in the child: the call itself is what allows Start, while the
// result is true only where the variable's value begins with '1', as Start sets it.
bool RendererProbe::Asked() {
    answers = true;
    const char* value = std::getenv(ProbeVariable);
    return value != nullptr && value[0] == '1';
}

bool RendererProbe::Start() {
#if defined(__linux__)
    if (!answers) {
        return false;  // started again, this binary would not know what to do
    }
    int pipeEnds[2];
    // Both ends close on exec, so the child keeps only the copy that adddup2 makes as its standard
    // output.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string variable = std::string(ProbeVariable) + "=1";
    // The array borrows the strings of environ and of `variable`, so `variable` has to live until
    // posix_spawn returns. The closing null marks the end of the list.
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.push_back(*e);
    }
    env.push_back(variable.data());
    env.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    const int failed = posix_spawn(&_child, self, &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or read would never report the end of the output
    // after the child exits.
    close(pipeEnds[1]);
    // posix_spawn returns an error number and may leave the process id unspecified on failure, so
    // it is reset before the destructor could signal it.
    if (failed != 0) {
        _child = -1;
        close(pipeEnds[0]);
        return false;
    }
    _answer = pipeEnds[0];
    return true;
#else
    return false;
#endif
}

bool RendererProbe::Finish(RendererChoice::Facts& facts) {
    if (_answer < 0) {
        return false;
    }
    std::string text;
    // One deadline covers the whole answer, not each read: if the first bytes take 1000 ms, the
    // next poll waits at most 2000 ms.
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(AnswerMilliseconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        pollfd wait{_answer, POLLIN, 0};
        if (left <= 0 || poll(&wait, 1, static_cast<int>(left)) <= 0) {
            return false;  // the destructor ends the child
        }
        char buffer[512];
        const ssize_t got = read(_answer, buffer, sizeof buffer);
        // Zero is the end of the output, reached once the child has exited and its end of the pipe
        // is closed.
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(_answer);
    _answer = -1;
    int status = 0;
    waitpid(_child, &status, 0);
    // Once waited for, the process id may be reused by the system, so the destructor must not see
    // it.
    _child = -1;
    // Three lines: "opened" or "failed", the renderer's name, its GL renderer or the failure.
    std::istringstream lines(text);
    std::string state, name, detail;
    // An empty line still counts as read, so an opened renderer without a detail passes. A child
    // that left Run early printed nothing and fails at the first getline, before `facts` is
    // touched.
    if (!std::getline(lines, state) || !std::getline(lines, name) || !std::getline(lines, detail) ||
        (state != "opened" && state != "failed")) {
        return false;
    }
    facts.acceleratedOpened = state == "opened";
    facts.acceleratedName = name;
    (facts.acceleratedOpened ? facts.glRenderer : facts.failure) = detail;
    return true;
}

// Returns only when video or the window fails, with 1 and nothing printed; in the other cases it
// prints its answer and leaves through _exit.
int RendererProbe::Run() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info{};
    std::string state = "failed";
    std::string name;
    std::string detail;
    if (renderer == nullptr) {
        detail = SDL_GetError();
    } else if (SDL_GetRendererInfo(renderer, &info) != 0 ||
               (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        detail = "only a software one";
    } else {
        state = "opened";
        name = info.name != nullptr ? info.name : "";
        // A GL renderer's context is current once it is made: it names what draws.
        if (name.rfind("opengl", 0) == 0 && SDL_GL_GetCurrentContext() != nullptr) {
            constexpr unsigned int GlRenderer = 0x1F01;
            using GetString = const unsigned char* (*)(unsigned int);
            // Looked up at run time through SDL, so this code needs no link to a GL library.
            const auto getString =
                reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned char* gl = getString != nullptr ? getString(GlRenderer) : nullptr;
            if (gl != nullptr) {
                detail = reinterpret_cast<const char*>(gl);
            }
        }
    }
    // Finish splits the answer at line ends, so a message "a\nb" goes out as "a b"; otherwise its
    // second half would be lost.
    for (std::string* line : {&name, &detail}) {
        for (char& c : *line) {
            c = c == '\n' ? ' ' : c;
        }
    }
    std::printf("%s\n%s\n%s\n", state.c_str(), name.c_str(), detail.c_str());
    // _exit does not flush stdio, and output to a pipe is buffered, so without this the answer
    // would never leave the child.
    std::fflush(stdout);
    // Leaving at once: taking the GL libraries down again is the slow part, and nobody waits.
    _exit(0);
}

}  // namespace engine
