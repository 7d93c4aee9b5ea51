#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Runs the real game binary as a player or a script would, in a folder of its own.
namespace game_process {

namespace fs = std::filesystem;

struct Outcome {
    fs::path folder;
    int code = -1;
    std::string out;
    std::string err;
};

inline std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh, empty folder for the current test's run. One folder per test and process, so that
// tests run side by side (from two checkouts too) do not share files; a second run of the same
// test starts it anew.
inline fs::path FreshFolder() {
    const fs::path folder =
        fs::path(::testing::TempDir()) /
        ("partydoor-" + std::to_string(::getpid()) + "-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Writes `preferences` as the stored preferences of the data folder `data` below `folder`.
inline void StorePreferences(const fs::path& folder, const std::string& preferences) {
    if (!preferences.empty()) {
        fs::create_directories(folder / "data");
        std::ofstream(folder / "data" / "preferences.json") << preferences;
    }
}

// Runs the game binary in a fresh folder, with `input` on standard input; `env` adds or
// overrides variables such as SDL_VIDEODRIVER.
// `preferences`, when given, is written as the stored preferences of the data folder `data`
// before the game starts.
inline Outcome RunGame(const std::string& args, const std::string& input = "",
                       const std::string& env = "", const std::string& preferences = "") {
    const fs::path folder = FreshFolder();
    std::ofstream(folder / "in") << input;
    StorePreferences(folder, preferences);
    const std::string command = "cd '" + folder.string() +
                                "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env +
                                " '" PARTYDOOR_BINARY "' " + args + " < in > out 2> err";
    const int status = std::system(command.c_str());
    Outcome outcome;
    outcome.folder = folder;
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadAll(folder / "out");
    outcome.err = ReadAll(folder / "err");
    return outcome;
}

}  // namespace game_process
