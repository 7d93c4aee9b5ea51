// Plays a whole run of Party Door through its scripted-play pipe, as a player would: it starts
// the game headless with the script on standard input, reads each dump, taps, and reports every
// night and the end of the run. Exit code 0 when the run was won.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "DoorBot.h"
#include "ToolOptions.h"

namespace {

const char* const Usage =
    "usage: partydoor_bot --data-dir DIR [options]\n"
    "Plays a whole run of the game from a new game and prints one line per night\n"
    "(\"night 1: +20, wallet 30\") and a last line \"won\" or \"lost\".\n"
    "Exit code 0 when won, 1 when lost or stopped (no answer, step limit), 2 for bad options.\n"
    "\n"
    "  --game FILE          the game binary (default: partydoor next to this program)\n"
    "  --content DIR        the content pack the game plays (default: the game's own)\n"
    "  --data-dir DIR       the game's data folder; use a new one for a first launch\n"
    "  --seed N             the game's seed (default 1)\n"
    "  --false-place TEXT   a passport from this place is a false guest's (default Nowhere)\n"
    "  --steps N            the most screens to read before giving up (default 5000)\n"
    "  --timeout SECONDS    the longest wait for one screen (default 30)\n"
    "  --game-option OPT    one more option for the game, e.g. --game-option=--no-ads\n"
    "  --verbose            print every command sent to the game on standard error\n"
    "  -h, --help           this text\n";

int BadOption(const std::string& message) {
    std::cerr << "partydoor_bot: " << message << " (see --help)\n";
    return 2;
}

// Accepts the text only when strtod used up the whole of it: "12x" stops at the x and is refused.
// Zero, negative numbers and NaN fail the last test.
bool Number(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && value > 0;
}

}  // namespace

int main(int argc, char** argv) {
    BotOptions options;
    // Set before the options are read, so that --game can replace it.
    options.game = ToolOptions::GameBesideMe(argv[0]);
    ToolOptions line(argc, argv);
    while (line.Next()) {
        // A reference into `line`: it stays right while Value() runs, which leaves the name alone,
        // and changes at the next Next().
        const std::string& arg = line.Name();
        std::string text;
        double number = 0;
        // Help ends the program at once, so the options after it are not looked at and --data-dir
        // is not asked for.
        if (arg == "-h" || arg == "--help") {
            std::cout << Usage;
            return 0;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--game" || arg == "--content" || arg == "--data-dir" ||
                   arg == "--false-place" || arg == "--game-option") {
            if (!line.Value(text)) {
                return BadOption(arg + " wants a value");
            }
            if (arg == "--game") {
                options.game = text;
            } else if (arg == "--content") {
                options.content = text;
            } else if (arg == "--data-dir") {
                options.dataDir = text;
            } else if (arg == "--false-place") {
                options.falsePlace = text;
            } else {
                // May be given several times; the options are kept in the order written.
                options.extra.push_back(text);
            }
        } else if (arg == "--seed" || arg == "--steps" || arg == "--timeout") {
            // Number() refuses 0, which is a fair seed but no use as a step limit or a timeout, so
            // the exact text "0" is let through for --seed alone.
            if (!line.Value(text) || !(Number(text, number) || (arg == "--seed" && text == "0"))) {
                return BadOption(arg + " wants a number, not '" + text + "'");
            }
            if (arg == "--seed") {
                // Read again from the text instead of taken from `number`, because a double holds
                // whole numbers exactly only up to 2^53 and a larger seed could be rounded.
                options.seed = std::strtoul(text.c_str(), nullptr, 10);
            } else if (arg == "--steps") {
                // The cast drops a fraction: 12.9 gives 12 steps.
                options.maxSteps = static_cast<long>(number);
            } else {
                options.readTimeout = number;
            }
        } else {
            return BadOption("unknown option '" + arg + "'");
        }
    }
    // Checked after the loop, so the option may stand anywhere on the line.
    if (options.dataDir.empty()) {
        return BadOption("--data-dir DIR is required");
    }
    DoorBot bot(options, std::cout, std::cerr);
    // Every result other than Won ends in exit code 1; code 2 is kept for bad options.
    return bot.Play() == DoorBot::Result::Won ? 0 : 1;
}
