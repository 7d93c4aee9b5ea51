#include "app/InProcessGame.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameRun.h"
#include "engine/platform/sdl/RasterFile.h"

namespace in_process {

namespace {

namespace fs = std::filesystem;

// The words of a command line as the shell splits it: blanks between words, 'single quotes'
// around blanks.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        if (c == '\'') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\n')) {
            if (inWord) {
                words.push_back(word);
            }
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

// While it lives, the process works in `folder`, as a child started there would: relative paths
// of the command line and of the script are the folder's, and the log says them as given.
class WorkingFolder {
  public:
    explicit WorkingFolder(const fs::path& folder) : _saved(fs::current_path()) {
        fs::current_path(folder);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    ~WorkingFolder() {
        std::error_code ignored;
        fs::current_path(_saved, ignored);
    }

  private:
    fs::path _saved;
};

// While it lives, what is written to std::cerr (the log's echo with --verbose) goes to `into`.
class CapturedStandardError {
  public:
    explicit CapturedStandardError(std::ostream& into) : _saved(std::cerr.rdbuf(into.rdbuf())) {}
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;
    ~CapturedStandardError() { std::cerr.rdbuf(_saved); }

  private:
    std::streambuf* _saved;
};

}  // namespace

game_process::Outcome RunGame(const std::string& args, const std::string& input,
                              const std::string& preferences) {
    game_process::Outcome outcome;
    outcome.folder = game_process::FreshFolder();
    game_process::StorePreferences(outcome.folder, preferences);

    CommandLineOptions options;
    std::string error;
    std::ostringstream out;
    std::ostringstream err;
    if (!CommandLine::Parse(Words(args), options, error)) {
        err << error << "\n";
        outcome.code = CommandLine::UsageError;
    } else if (!options.headless || options.help || options.version) {
        ADD_FAILURE() << "an in-process run is a headless script: " << args;
    } else if (options.dataDir.empty()) {
        ADD_FAILURE() << "an in-process run needs --data-dir: the user's own folder is no test's";
    } else {
        std::istringstream in(input);
        const WorkingFolder working(outcome.folder);
        const CapturedStandardError captured(err);
        try {
            // The game's own folders as the binary beside this program finds them.
            const GameFolders tree{PARTYDOOR_SOURCE_DIR "/content",
                                   engine::RasterFile::BesideTheProgram()};
            outcome.code = game_run::PlayHeadless(options, {}, tree, in, out, err);
        } catch (const std::exception& e) {
            err << "partydoor: stopped by an unexpected error: " << e.what() << "\n";
            outcome.code = game_run::CannotRun;
        }
    }
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

}  // namespace in_process
