/*
 * Plays a seeded random run against a real game process and judges every answer. Play() has
 * Prepare() fill the run's folder and build the arguments, then loops: it sends the commands of
 * the last move and a "dump", reads one line, checks it with Invariants, and lets Note() and
 * Move() use it. Move() sets the expected focus that the next check relies on. All random choices
 * draw from one Dice, so adding, dropping or reordering a draw changes what a seed plays. The
 * commands are also written to a script file in the run's folder.
 */
#include "Monkey.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <utility>

#include "Invariants.h"

namespace fs = std::filesystem;

namespace {

using Json = Monkey::Json;

// Prepare() picks from these two lists with their sizes written as numbers, 5 and 6, so a new
// entry needs the matching bound raised.
const char* const AdModes[] = {"play", "complete", "close", "fail", "none"};
const char* const DeviceLanguages[] = {"en", "ru", "de", "es", "tr", "xx"};
// Nights of a saved record to start from: the shipped session has five.
constexpr int SavedNights = 5;
// The buttons that take the game further, tapped more often than the others.
const std::string OnwardButtons[] = {"NextDayButton", "ContinueButton", "RestartButton",
                                     "ResumeButton",  "EntryButton",    "EndButton"};

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

std::string Wait(double seconds) {
    return "wait " + Seconds(seconds);
}

// "Gameplay/ShopPanel" gives "ShopPanel"; a path without a slash comes back whole.
std::string LastName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file that cannot be opened gives an empty text, not an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the game said on its standard error that tells most: a sanitizer's report, else its
// first line.
std::string Said(const fs::path& errors) {
    const std::string text = ReadAll(errors);
    // Looked for first, because a report can stand far below other output.
    if (const std::optional<std::string> report = Invariants::SanitizerReport(text)) {
        return ": " + *report;
    }
    const std::string first = text.substr(0, text.find('\n'));
    return first.empty() ? std::string() : ": " + first.substr(0, 200);
}

// The visible buttons of a dump; only those that take taps when `clickable`.
std::vector<const Json*> Buttons(const Json& dump, bool clickable) {
    // The pointers lead into `dump`, so they are good only while it lives unchanged.
    std::vector<const Json*> found;
    for (const Json& object : dump["objects"]) {
        // Having an "enabled" field at all is what marks an object as a button here; its value
        // matters only when `clickable`.
        if (!object.contains("enabled") || !object.value("visible", false)) {
            continue;
        }
        if (clickable && !(object.value("enabled", false) && object.value("interactable", false))) {
            continue;
        }
        found.push_back(&object);
    }
    return found;
}

template <typename T>
const T& Pick(Dice& dice, const std::vector<T>& items) {
    // `items` must not be empty: Between(0, 0) returns 0, which would then index past the end. The
    // callers test for that first.
    return items[static_cast<std::size_t>(dice.Between(0, static_cast<int>(items.size())))];
}

// A saved record as the game stores it: a random night, stock, wallet and tutorial state.
Json SavedRecord(Dice& dice) {
    Json treats = Json::array();
    for (const char* kind : {"Candy", "Cake"}) {
        treats.push_back({{"Type", kind}, {"Value", dice.Between(0, 5)}});
    }
    // Draws inside a braced list run from left to right by the rules of the language, so the
    // fields get their numbers in the order written, after the treats above.
    const Json progress = {
        {"Session",
         {{"Gold", dice.Between(0, 200)},
          // Half of them just before a night with an event (the second and the third).
          {"CurrentNight", dice.Chance(0.5) ? dice.Between(1, 3) : dice.Between(0, SavedNights)},
          {"ScannerValue", dice.Between(0, 4)},
          {"Treats", treats},
          {"DropoutsGuest", Json::array()}}},
        {"Tutor", {{"IsPassed", dice.Chance(0.7)}}}};
    // The record goes in as text, the double wrapping that OfSavedRecord() takes apart again.
    return Json{{"Progress", progress.dump()}};
}

}  // namespace

// Both arguments are kept by reference and must outlive the monkey.
Monkey::Monkey(const MonkeyOptions& options, std::ostream& trace)
    : _options(options), _trace(trace) {}

std::vector<std::string> Monkey::Prepare(Dice& dice, const fs::path& folder) {
    const fs::path data = folder / "data";
    // Clears what an earlier run of the same seed left, so that an old record cannot turn a fresh
    // start into a saved one.
    fs::remove_all(folder);
    fs::create_directories(data);
    // The dice are thrown only for "random". Naming a start therefore shifts all later draws, and
    // the same seed then makes other moves.
    const bool saved =
        _options.start == "saved" || (_options.start == "random" && dice.Chance(0.6));
    if (saved) {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the next line copies it.
        std::ofstream(data / "preferences.json") << SavedRecord(dice).dump();
        // Kept outside the data folder, so the starting record can still be read after the game
        // has changed its own.
        fs::copy_file(data / "preferences.json", folder / "start-preferences.json");
    }

    // Play() inserts the seed at index 3, so the first three words must stay as they are.
    std::vector<std::string> args = {"--headless", "--script", "-", "--data-dir", data.string()};
    if (!_options.content.empty()) {
        args.insert(args.end(), {"--content", _options.content});
    }
    const std::string ads = _options.ads == "random" ? AdModes[dice.Between(0, 5)] : _options.ads;
    if (ads == "none") {
        args.push_back("--no-ads");
    } else {
        args.insert(args.end(), {"--ads", ads});
    }
    if (dice.Chance(0.3)) {
        args.insert(args.end(), {"--device-language", DeviceLanguages[dice.Between(0, 6)]});
    }
    args.insert(args.end(), _options.extra.begin(), _options.extra.end());
    return args;
}

std::vector<std::string> Monkey::Move(Dice& dice, const Json& dump) {
    if (!_focused) {
        // Away from the game a player taps nothing: it waits, and comes back (or leaves again).
        const int roll = dice.Between(0, 10);
        // Of the ten rolls, five bring the focus back, four wait and one sends "focus lost" again.
        if (roll < 5) {
            _focused = true;
            return {"focus gained"};
        }
        if (roll < 9) {
            return {Wait(dice.Real(0.1, 8.0))};
        }
        return {"focus lost"};
    }
    // The limits below are running totals out of 100: a roll of 45 to 49, for example, is a 5 in
    // 100 chance to tap a dimmed button.
    const int roll = dice.Between(0, 100);
    if (roll < 12) {
        // Onward, as a player who wants to see more of the game: out of the shop into the next
        // night, on with a saved game, back from a pause, a verdict at the door.
        std::vector<const Json*> onward;
        for (const Json* button : Buttons(dump, true)) {
            const std::string name = LastName((*button)["path"].get<std::string>());
            if (std::find(std::begin(OnwardButtons), std::end(OnwardButtons), name) !=
                std::end(OnwardButtons)) {
                onward.push_back(button);
            }
        }
        if (!onward.empty()) {
            return {"tap " + (*Pick(dice, onward))["path"].get<std::string>()};
        }
    }
    // Not an else: a roll under 12 that found no onward button falls in here and taps any
    // clickable one. A branch that finds nothing to tap ends in the short wait at the bottom, so a
    // move is never empty.
    if (roll < 45) {
        const std::vector<const Json*> buttons = Buttons(dump, true);
        if (!buttons.empty()) {
            return {"tap " + (*Pick(dice, buttons))["path"].get<std::string>()};
        }
    } else if (roll < 50) {
        // A dimmed or disabled button too: a tap on it must do nothing harmful.
        const std::vector<const Json*> buttons = Buttons(dump, false);
        if (!buttons.empty()) {
            return {"tap " + (*Pick(dice, buttons))["path"].get<std::string>()};
        }
    } else if (roll < 60) {
        return {"tapxy " + Seconds(dice.Real(-40, 1120)) + " " + Seconds(dice.Real(-40, 1960))};
    } else if (roll < 64) {
        // A language: its buttons show in the settings, which open from a settings button.
        std::vector<const Json*> languages;
        std::vector<const Json*> settings;
        for (const Json* button : Buttons(dump, true)) {
            const std::string name = LastName((*button)["path"].get<std::string>());
            if (name.rfind("LanguageButton", 0) == 0) {
                languages.push_back(button);
            } else if (name.find("Setting") != std::string::npos) {
                settings.push_back(button);
            }
        }
        // With no language button on screen this taps a settings button instead, and a later roll
        // may then find the languages.
        const std::vector<const Json*>& choice = languages.empty() ? settings : languages;
        if (!choice.empty()) {
            return {"tap " + (*Pick(dice, choice))["path"].get<std::string>()};
        }
    } else if (roll < 67) {
        // Set as the command is handed out: the dump that follows it is the first one judged by
        // the new focus.
        _focused = false;
        return {"focus lost"};
    } else if (roll < 70) {
        return {"frames " + std::to_string(dice.Between(1, 6))};
    } else if (roll < 86) {
        return {Wait(dice.Real(0.05, 1.0))};
    } else if (roll < 96) {
        return {Wait(dice.Real(1.0, 8.0))};
    } else {
        // Long enough for a night to end, a panel to open or an advertisement to play out.
        return {Wait(dice.Real(8.0, 90.0))};
    }
    return {Wait(dice.Real(0.05, 1.0))};
}

// Expects a dump that OfDump() has passed, since "objects" is read here without a test. The flags
// only turn on and the night only grows, so `run` sums up all screens so far.
void Monkey::Note(const Json& dump, MonkeyRun& run) {
    for (const Json& object : dump["objects"]) {
        const std::string path = object.value("path", "");
        const bool visible = object.value("visible", false);
        if (visible && path == "Gameplay/ShopPanel") {
            run.sawShop = true;
        }
        if (visible && (path == "Gameplay/GameOverPanel/Panel" ||
                        path == "Gameplay/GameOverPanelGopnik/Panel")) {
            run.sawGameOver = true;
        }
        if (visible && path == "Gameplay/WinPanel/Panel") {
            run.sawWin = true;
        }
        for (const Json& component : object.value("components", Json::array())) {
            const Json state = component.value("state", Json::object());
            const std::string type = component.value("type", "");
            if (type == "GamePlayController" && state.contains("night") &&
                state["night"].is_number_integer()) {
                run.deepestNight = std::max(run.deepestNight, state["night"].get<int>());
            }
            if (type == "GameEventer" && state.contains("event") && !state["event"].is_null()) {
                run.sawEvent = true;
            }
        }
    }
}

MonkeyRun Monkey::Play(std::uint32_t seed) {
    MonkeyRun run;
    run.seed = seed;
    run.folder = _options.work / ("seed-" + std::to_string(seed));
    // Reset here, because one monkey may play several seeds in turn.
    _focused = true;
    _overlapped = false;
    // The low 32 bits of the constant are zero, so the seed fills them unchanged and different
    // seeds start the dice from different states.
    Dice dice(0x6D6F6E6B00000000ull ^ seed);
    std::vector<std::string> args = Prepare(dice, run.folder);
    args.insert(args.begin() + 3, {"--seed", std::to_string(seed)});
    const fs::path errors = run.folder / "stderr.txt";
    // Opened only after Prepare(), which would have deleted it along with the folder.
    std::ofstream script(run.folder / "script.pd");
    script << "# " << _options.game;
    for (const std::string& arg : args) {
        // The first line records the command line, with the "-" for standard input replaced by the
        // script's own name.
        script << " " << (arg == "-" ? std::string("script.pd") : arg);
    }
    script << "\n";

    const auto fail = [&](MonkeyRun::Outcome outcome, const std::string& why) {
        run.outcome = outcome;
        run.failure = "seed " + std::to_string(seed) + " step " + std::to_string(run.steps) + ": " +
                      why + " (kept in " + run.folder.string() + ")";
        return run;
    };
    // Why the game stopped: a sanitizer's report when there is one, else how it ended.
    const auto died = [&](GameLink& game, const std::string& what) {
        // Finish() must come first: it sets the text of Ending(), and once the game is gone its
        // error file is complete for Said().
        game.Finish(5.0);
        return fail(MonkeyRun::Outcome::Crashed, what + " (" + game.Ending() + ")" + Said(errors));
    };

    GameLink game;
    std::string error;
    if (!game.Start(_options.game, args, error, errors.string())) {
        return fail(MonkeyRun::Outcome::Crashed, "cannot start the game: " + error);
    }
    std::vector<std::string> commands = {Wait(0.5)};
    std::string last = "the start";
    // Steps are counted once a dump has been asked for: a failed first send reports step 0, a
    // missing first answer step 1.
    for (run.steps = 0; run.steps < _options.steps;) {
        // One dump closes each batch, which matches the single line read below; a second one would
        // leave every later answer a step behind.
        commands.push_back("dump");
        for (const std::string& command : commands) {
            script << command << "\n";
            if (_options.verbose) {
                _trace << seed << "> " << command << "\n";
            }
            if (!game.Send(command)) {
                return died(game, "the game stopped reading after " + last);
            }
        }
        // Written out before the wait, so the file holds the last commands even if this program is
        // stopped while the game hangs.
        script.flush();
        ++run.steps;
        std::string why;
        const std::optional<std::string> line = game.ReadLine(_options.readTimeout, why);
        if (!line) {
            // A hang is told from an ended game by these words in the text from ReadLine(), so the
            // two must change together.
            if (why.find("no answer") != std::string::npos) {
                game.Finish(0.0);
                return fail(MonkeyRun::Outcome::Hung, why + " after " + last);
            }
            return died(game, "the game ended after " + last);
        }
        const Json dump = Json::parse(*line, nullptr, false);
        // Exactly one panel leaves the flag as it was. Dumps with 1, 2, 1 and 0 panels give false,
        // true, true and false.
        if (const std::size_t up = Invariants::FreezersOf(dump).size(); up != 1) {
            _overlapped = up > 1;
        }
        std::optional<std::string> broken = Invariants::OfDump(dump, _focused, _overlapped);
        if (!broken) {
            broken = Invariants::OfSavedRecord(run.folder / "data");
        }
        if (broken) {
            game.Finish(5.0);
            return fail(MonkeyRun::Outcome::Broken, *broken + " after " + last);
        }
        Note(dump, run);
        commands = Move(dice, dump);
        // The next step's failure messages name this command, the first of the move about to be
        // sent.
        last = commands.front();
    }

    script << "quit\n";
    game.Send("quit");
    const int code = game.Finish(30.0);
    // An exit code of 0 is not enough, because some sanitizers print a report and let the program
    // run on.
    if (code != 0 || Invariants::SanitizerReport(ReadAll(errors))) {
        return fail(MonkeyRun::Outcome::Crashed, "at quit (" + game.Ending() + ")" + Said(errors));
    }
    // Checked once more, since the game may have saved after the last dump.
    if (const std::optional<std::string> broken = Invariants::OfSavedRecord(run.folder / "data")) {
        return fail(MonkeyRun::Outcome::Broken, *broken + " at quit");
    }
    script.close();
    if (!_options.keep) {
        // With an error code remove_all does not throw, so a folder that cannot be deleted does
        // not spoil a passed run.
        std::error_code ignored;
        fs::remove_all(run.folder, ignored);
    }
    return run;
}
