#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the game's command line asks for. Empty paths and unset values mean "the platform's
// default".
struct CommandLineOptions {
    bool headless = false;
    std::string script;  // a file, or "-" for standard input
    float dt = 1.0f / 60.0f;
    std::optional<std::uint32_t> seed;
    std::filesystem::path dataDir;
    std::filesystem::path content;
    std::string deviceLanguage;
    bool noAds = false;
    bool reportStartup = false;
    bool help = false;
    bool verbose = false;      // the game's log lines on the terminal too
    std::string ads = "play";  // how the simulated advertisements behave
    std::string renderer;      // the window's: "software", "accelerated", or empty to choose
    bool version = false;
};

// Reads the game's arguments into options (its flags and usage text belong to the game, beside its
// entry point); a wrong flag or value gives one line to show.
class CommandLine {
  public:
    static constexpr int UsageError = 2;

    // `args` excludes the program name. False, with `error` set to one line, on a bad argument.
    static bool Parse(const std::vector<std::string>& args, CommandLineOptions& options,
                      std::string& error);
    // The text of --help.
    static std::string Usage();
};
