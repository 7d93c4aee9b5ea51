/*
 * Turns the argument list into a CommandLineOptions in one pass, then checks which options may go
 * together. Each argument is split into a name and perhaps a value, and the two name lists decide
 * whether it is a flag, takes a value or is unknown. The first problem ends the parse with one
 * line in the error text, and what was read before it stays in the options. A repeated value
 * option keeps its last value.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

const std::string Prefix = "partydoor: ";
const std::string SeeHelp = " (see --help)";

// Reads the whole text as a number above 0 and at most 1, and leaves the value alone on failure.
// The end pointer must reach the end of the text, so "0.5" passes and "0.5s" does not. errno is
// cleared first because strtod sets it on a range error but never resets it.
bool ParseSeconds(const std::string& text, float& value) {
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (text.empty() || errno != 0 || end != text.c_str() + text.size() || !std::isfinite(parsed) ||
        parsed <= 0.0 || parsed > 1.0) {
        return false;
    }
    value = static_cast<float>(parsed);
    return true;
}

// Digits only, so a sign, a space or a point is refused before the conversion, which would accept
// "-1" and wrap it round. Ten characters are enough for 4294967295 and keep the number well inside
// 64 bits: 9999999999 still converts exactly and then fails the range check. Leading zeros count
// towards the ten.
bool ParseSeed(const std::string& text, std::uint32_t& value) {
    if (text.empty() || text.size() > 10 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const unsigned long long parsed = std::strtoull(text.c_str(), nullptr, 10);
    if (parsed > 0xFFFFFFFFull) {
        return false;
    }
    value = static_cast<std::uint32_t>(parsed);
    return true;
}

// A name added here also needs its own line among the flag assignments in Parse, or it is accepted
// and does nothing.
bool IsFlag(const std::string& name) {
    return name == "--headless" || name == "--no-ads" || name == "--report-startup" ||
           name == "--help" || name == "--version" || name == "--verbose";
}

// A name added here needs its own branch in Parse, because the last branch there takes whatever is
// left as the device language.
bool TakesValue(const std::string& name) {
    return name == "--script" || name == "--dt" || name == "--seed" || name == "--data-dir" ||
           name == "--content" || name == "--device-language" || name == "--ads" ||
           name == "--renderer";
}

}  // namespace

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLineOptions& options,
                        std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The one short option everybody tries first.
        const std::string arg = args[i] == "-h" ? std::string("--help") : args[i];
        // "--name=value" and "--name value" mean the same.
        const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        // Only the first equals sign splits, so "--data-dir=a=b" gives the name "--data-dir" and
        // the value "a=b".
        const std::string name = equals == std::string::npos ? arg : arg.substr(0, equals);
        if (arg.rfind("--", 0) != 0) {
            error = Prefix + "unexpected argument '" + arg + "'" + SeeHelp;
            return false;
        }
        if (IsFlag(name)) {
            if (equals != std::string::npos) {
                error = Prefix + "option '" + name + "' takes no value" + SeeHelp;
                return false;
            }
            // Or-ing with the old value keeps a flag set when other flags follow it.
            options.headless = options.headless || name == "--headless";
            options.noAds = options.noAds || name == "--no-ads";
            options.reportStartup = options.reportStartup || name == "--report-startup";
            options.help = options.help || name == "--help";
            options.version = options.version || name == "--version";
            options.verbose = options.verbose || name == "--verbose";
            continue;
        }
        if (!TakesValue(name)) {
            error = Prefix + "unknown option '" + name + "'" + SeeHelp;
            return false;
        }
        std::string value;
        if (equals != std::string::npos) {
            // May be empty, as in "--seed="; the check below refuses that for both spellings.
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            // Steps over the value so that the loop does not read it as the next argument. A
            // following "--name" is not taken as a value, but a single "-" is, which lets
            // "--script -" mean standard input.
            value = args[++i];
        } else {
            error = Prefix + "option '" + name + "' needs a value" + SeeHelp;
            return false;
        }
        if (value.empty()) {
            error = Prefix + "option '" + name + "' needs a value" + SeeHelp;
            return false;
        }
        if (name == "--script") {
            options.script = value;
        } else if (name == "--dt") {
            if (!ParseSeconds(value, options.dt)) {
                error = Prefix + "option '--dt' wants seconds above 0 and at most 1, not '" +
                        value + "'";
                return false;
            }
        } else if (name == "--seed") {
            // Parsed into a local first, so the optional stays unset unless a valid seed was
            // given, and a seed of 0 differs from none.
            std::uint32_t seed = 0;
            if (!ParseSeed(value, seed)) {
                error = Prefix +
                        "option '--seed' wants a whole number from 0 to 4294967295, not '" + value +
                        "'";
                return false;
            }
            options.seed = seed;
        } else if (name == "--data-dir") {
            options.dataDir = value;
        } else if (name == "--content") {
            options.content = value;
        } else if (name == "--ads") {
            if (value != "play" && value != "complete" && value != "close" && value != "fail") {
                error = Prefix + "option '--ads' wants play, complete, close or fail, not '" +
                        value + "'";
                return false;
            }
            options.ads = value;
        } else if (name == "--renderer") {
            if (value != "software" && value != "accelerated") {
                error = Prefix + "option '--renderer' wants software or accelerated, not '" +
                        value + "'";
                return false;
            }
            options.renderer = value;
        } else {
            options.deviceLanguage = value;
        }
    }
    // Skips the combination checks, so "--headless --help" works without a script. A bad argument
    // anywhere still fails, since the loop has already read them all.
    if (options.help || options.version) {
        return true;
    }
    if (options.headless && options.script.empty()) {
        error = Prefix + "--headless needs --script FILE (or - for standard input)" + SeeHelp;
        return false;
    }
    if (!options.headless && !options.script.empty()) {
        error = Prefix + "--script works only with --headless" + SeeHelp;
        return false;
    }
    if (options.headless && options.reportStartup) {
        error = Prefix + "--report-startup measures the window; it does not go with --headless";
        return false;
    }
    // An empty renderer means none was asked for, so only an explicit choice clashes with
    // headless.
    if (options.headless && !options.renderer.empty()) {
        error = Prefix + "--renderer picks the window's renderer; it does not go with --headless";
        return false;
    }
    return true;
}

// Written by hand: the names, defaults and accepted values here must be kept in step with Parse,
// the two name lists and the defaults in CommandLineOptions.
std::string CommandLine::Usage() {
    return "usage: partydoor [options]\n"
           "\n"
           "Plays Party Door in a window, or without one from a script.\n"
           "\n"
           "  --headless              no window: play the commands of --script\n"
           "  --script FILE|-         the script to play (- reads standard input)\n"
           "  --dt SECONDS            fixed step of a scripted run (default 1/60)\n"
           "  --seed N                seed of the random draws (default: 1 headless, varied in a "
           "window)\n"
           "  --data-dir DIR          folder for saves and partydoor.log (default: the per-user "
           "folder)\n"
           "  --content DIR           content pack to play (default: the installed content)\n"
           "  --device-language CODE  stand in for the device's language, e.g. de, pt\n"
           "  --no-ads                play without advertisements\n"
           "  --ads play|complete|close|fail\n"
           "                          how the simulated advertisements behave: shown with a\n"
           "                          countdown (default), or every one completed, closed or\n"
           "                          failing at once\n"
           "  --renderer software|accelerated\n"
           "                          how the window draws (default: accelerated, unless the\n"
           "                          machine's GPU is only emulated on the processor)\n"
           "  --report-startup        print 'startup: N ms' once the menu is on screen, then exit\n"
           "  --verbose               also print the game's log lines on the terminal (standard\n"
           "                          error); they always go to partydoor.log in the data folder\n"
           "  -h, --help              show this text\n"
           "  --version               show the version\n"
           "\n"
           "Exit codes: 0 done, 1 could not run (no display, no data folder), 2 bad command line,\n"
           "content or script. The script format is in docs/automation.md.\n";
}
