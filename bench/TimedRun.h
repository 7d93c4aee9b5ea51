#pragma once

// Programs a bench starts: in the background, or run to their end and timed as a whole process.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace timed_run {

struct Run {
    double wallMs = -1.0;
    std::string output;
};

// Starts a program (looked up on PATH when it names no folder) with its standard output in a file
// and its errors dropped; its process id, -1 when it could not start.
inline pid_t Start(const std::vector<std::string>& args, const std::filesystem::path& outputFile,
                   char* const* envp = environ) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Runs a program to its end with its standard output in a file; the wall time of the whole process.
inline Run Spawn(const std::vector<std::string>& args, const std::filesystem::path& outputFile) {
    Run run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Start(args, outputFile);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
        WEXITSTATUS(status) == 0) {
        run.wallMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    std::ifstream in(outputFile);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

}  // namespace timed_run
