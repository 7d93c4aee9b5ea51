/*
 * Plays one headless scripted game inside the calling process and returns its exit code, its two
 * output texts and its folder. RunGame prepares the folder and preferences, parses the arguments,
 * then switches the working folder and std::cerr for just as long as PlayHeadless runs.
 * PlayHeadless settles the data folder, content folder and script before it boots anything, then
 * checks the content, opens the start scene and hands the script to the runner. Both switches
 * change process-wide state and are undone by destructors, so an exception restores them too.
 */
#include "app/InProcessGame.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "CommandLine.h"
#include "engine/platform/sdl/RasterFile.h"
#include "engine/Engine.h"
#include "engine/io/ContentStamp.h"
#include "engine/io/FilePreferenceStore.h"
#include "engine/platform/headless/HeadlessHost.h"
#include "engine/platform/headless/ScriptRunner.h"
#include "engine/platform/sdl/OffscreenCanvas.h"
#include "scenes/GameBoot.h"

namespace in_process {

namespace {

namespace fs = std::filesystem;

// Exit codes: 1 when there is no usable data folder or an exception ends the run, 2 when the
// content, the start scene or the script cannot be used.
constexpr int CannotRun = 1;
constexpr int BadInput = 2;

// The words of a command line as the shell splits it: blanks between words, 'single quotes'
// around blanks.
std::vector<std::string> Words(const std::string& line) {
    // For example, --script 'a b' '' gives three words: --script, then a b, then an empty one.
    std::vector<std::string> words;
    std::string word;
    // Kept apart from word.empty(), because a pair of quotes with nothing between them is a word
    // too.
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        // The quote itself is dropped and does not end the word, so ab'c d' is the single word abc
        // d. A quote left open runs to the end of the line.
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

// The binary's rasters and content stamp lie beside it, and this program is built beside it.
fs::path RasterFolder() {
    return engine::RasterFile::BesideTheProgram();
}

// While it lives, the process works in `folder`, as a child started there would: relative paths
// of the command line and of the script are the folder's, and the log says them as given.
class WorkingFolder {
  public:
    // The old folder is read in the initialiser, before the switch; read afterwards, it would be
    // `folder` itself and the destructor would restore nothing.
    explicit WorkingFolder(const fs::path& folder) : _saved(fs::current_path()) {
        fs::current_path(folder);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    ~WorkingFolder() {
        // The overload with an error code does not throw for a folder that cannot be entered; an
        // exception leaving a destructor would end the process.
        std::error_code ignored;
        fs::current_path(_saved, ignored);
    }

  private:
    fs::path _saved;
};

// While it lives, what is written to std::cerr (the log's echo with --verbose) goes to `into`.
class CapturedStandardError {
  public:
    // rdbuf installs the new buffer and returns the old one, so one call both redirects and saves.
    // `into` must outlive this object, since std::cerr writes straight to its buffer.
    explicit CapturedStandardError(std::ostream& into) : _saved(std::cerr.rdbuf(into.rdbuf())) {}
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;
    ~CapturedStandardError() { std::cerr.rdbuf(_saved); }

  private:
    std::streambuf* _saved;
};

// src/main.cpp's Play for a headless run.
int PlayHeadless(const CommandLineOptions& options, std::istream& input, std::ostream& out,
                 std::ostream& err) {
    if (options.dataDir.empty()) {
        ADD_FAILURE() << "an in-process run needs --data-dir: the user's own folder is no test's";
        return CannotRun;
    }
    const fs::path& dataDir = options.dataDir;
    // A folder that already exists is no error for create_directories. The is_directory test
    // covers a path that is something else although no error was reported, hence the separate "not
    // a folder" text.
    std::error_code failure;
    fs::create_directories(dataDir, failure);
    if (failure || !fs::is_directory(dataDir)) {
        err << "partydoor: cannot create the data folder '" << dataDir.string()
            << "': " << (failure ? failure.message() : "not a folder") << "\n";
        return CannotRun;
    }
    const fs::path content =
        options.content.empty() ? fs::path(PARTYDOOR_SOURCE_DIR "/content") : options.content;
    if (!fs::is_directory(content)) {
        err << "partydoor: no content folder at '" << content.string() << "'\n";
        return BadInput;
    }

    // Declared outside the branch because `script` may point to it until the runner has finished.
    std::ifstream scriptFile;
    std::istream* script = &input;
    if (options.script != "-") {
        // On some platforms opening a folder for reading succeeds, so a folder is left unopened
        // and gets the same message as a missing file.
        if (!fs::is_directory(options.script)) {
            scriptFile.open(options.script);
        }
        if (!scriptFile.is_open()) {
            err << "partydoor: cannot read the script '" << options.script << "'\n";
            return BadInput;
        }
        script = &scriptFile;
    }

    std::vector<std::string> languages;
    if (!options.deviceLanguage.empty()) {
        languages.push_back(options.deviceLanguage);
    }
    // Declared before the game, so it is destroyed after it: the engine is given a plain pointer
    // to this host.
    engine::HeadlessHost host(languages);

    BootOptions boot;
    boot.engine.contentRoot = content;
    boot.engine.seed = options.seed.value_or(1u);
    boot.engine.host = &host;
    boot.engine.logFile = dataDir / "partydoor.log";
    boot.engine.logToStderr = options.verbose;
    boot.engine.deterministicLoads = true;
    // The lambda holds its own copy of the path, so it does not depend on how long `options`
    // lives.
    boot.engine.makePreferences = [dataDir](engine::Log& log) {
        auto store = std::make_unique<engine::FilePreferenceStore>(dataDir, log);
        store->WriteOnThread();  // as the game saves
        return store;
    };
    boot.ads = SimulatedAds::ModeFromName(options.ads).value_or(SimulatedAds::Mode::Play);
    boot.game.noAds = options.noAds;
    GameBoot game(std::move(boot));
    engine::Engine& engine = game.Engine();

    ContentReport report;
    // The stamp is computed for the default content. When it equals the one recorded beside the
    // program, the full check is skipped and the report stays without problems or warnings. The
    // test for emptiness keeps two empty stamps from counting as a match.
    const std::string stamp = options.content.empty() ? engine::ContentStamp::Of(content) : "";
    const bool checkedByBuild =
        !stamp.empty() &&
        engine::ContentStamp::Read(RasterFolder() / GameScenes::CheckedStamp) == stamp;
    if (!checkedByBuild) {
        report = game.CheckContent();
    }
    if (!report.problems.empty()) {
        for (const std::string& problem : report.problems) {
            err << problem << "\n";
        }
        return BadInput;
    }
    for (const std::string& warning : report.warnings) {
        engine.Logger().Write(warning);
    }
    std::string startError;
    if (!game.OpenStart(startError)) {
        err << startError << "\n";
        return BadInput;
    }

    engine::ScriptOptions scriptOptions;
    scriptOptions.dt = options.dt;
    scriptOptions.screenshot =
        engine::OffscreenCanvas::Screenshots(engine, engine::RasterFile::BesideTheProgram());
    engine::ScriptRunner runner(engine, out, err, scriptOptions);
    return runner.Run(*script, options.script == "-" ? "stdin" : options.script);
}

}  // namespace

game_process::Outcome RunGame(const std::string& args, const std::string& input,
                              const std::string& preferences) {
    // Folder and preferences come first, so the outcome names a real folder even when the
    // arguments do not parse.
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
        // Nothing is played here: the calling test is marked as failed and outcome.code keeps its
        // initial value.
        ADD_FAILURE() << "an in-process run is a headless script: " << args;
    } else {
        std::istringstream in(input);
        // Both guards live in this block, so they are undone before the texts are read below.
        // PlayHeadless's engine is gone before either of them, so anything it logs while closing
        // still goes to this run's folder and `err`.
        const WorkingFolder working(outcome.folder);
        const CapturedStandardError captured(err);
        try {
            outcome.code = PlayHeadless(options, in, out, err);
        } catch (const std::exception& e) {
            err << "partydoor: stopped by an unexpected error: " << e.what() << "\n";
            outcome.code = CannotRun;
        }
    }
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

}  // namespace in_process
