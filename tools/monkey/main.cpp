// Plays many short runs of Party Door with random moves through its scripted-play pipe and
// checks every screen: the game lives and answers, the time scale is right for what is up, no
// count of treats or scanner charges goes below 0, the saved record always parses. Prints one
// line per failed run and a summary; exit code 0 when every run passed.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Monkey.h"
#include "ToolOptions.h"

namespace {

// Reads the command line into one set of options, plays the runs on a pool of threads, then adds
// up their results on the main thread. The workers share an atomic run counter and a results
// vector with one slot per run, while each has a Monkey of its own. They hold the options by
// reference, so parsing and making the work folder must be over before the first thread starts,
// and every thread must be joined before the results are read. The tally decides both the exit
// code and whether the work folder goes.
const char* const Usage =
    "usage: partydoor_monkey [options]\n"
    "Plays runs of the game with random taps, waits and focus changes, each from a new game or\n"
    "from a random saved record, and checks every screen. Prints a line for each failed run\n"
    "(\"seed 17 step 42: ...\") and a summary \"runs N, steps N, crashes N, hangs N, broken\n"
    "invariants N\". Exit code 0 when every run passed, 1 otherwise, 2 for bad options.\n"
    "Run i plays seed SEED+i; '--runs 1 --seed S' replays one run exactly.\n"
    "\n"
    "  --runs N             how many runs (default 10)\n"
    "  --seed N             the seed of the first run (default 1)\n"
    "  --steps N            screens read in each run (default 150)\n"
    "  --jobs N             runs played side by side (default 1)\n"
    "  --ads MODE           play, complete, close, fail, none (--no-ads) or random (default)\n"
    "  --start KIND         fresh (a first launch), saved (a random saved record) or random\n"
    "  --game FILE          the game binary (default: partydoor next to this program)\n"
    "  --content DIR        the content pack the game plays (default: the game's own)\n"
    "  --work DIR           where the runs' folders go (default: a new folder under /tmp);\n"
    "                       a failed run's folder is kept, with its script and standard error\n"
    "  --keep               keep the folders of passed runs too\n"
    "  --timeout SECONDS    the longest wait for one screen before a run counts as hung\n"
    "                       (default 60)\n"
    "  --game-option OPT    one more option for the game, e.g. --game-option=--dt=0.05\n"
    "  --verbose            print every command sent on standard error\n"
    "  -h, --help           this text\n";

// Returns the exit code for bad options, so that main can report and leave in one statement.
int BadOption(const std::string& message) {
    std::cerr << "partydoor_monkey: " << message << " (see --help)\n";
    return 2;
}

// Takes digits alone, so "-1", "+5" and "0x10" are refused. The limit of 10 characters keeps
// strtoull from overflowing, and the last test keeps the value within 32 bits: "4294967295"
// passes, "4294967296" does not. A number refused for its range has still been stored in value.
bool Whole(const std::string& text, unsigned long long& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 10) {
        return false;
    }
    value = std::strtoull(text.c_str(), nullptr, 10);
    return value <= 0xFFFFFFFFull;
}

}  // namespace

int main(int argc, char** argv) {
    MonkeyOptions options;
    // Set before parsing, so that --game can replace it.
    options.game = ToolOptions::GameBesideMe(argv[0]);
    unsigned long long runs = 10;
    unsigned long long firstSeed = 1;
    unsigned long long jobs = 1;
    // True while the program picks the work folder itself; the clean-up at the end depends on it.
    bool ownWork = true;
    ToolOptions line(argc, argv);
    while (line.Next()) {
        const std::string& arg = line.Name();
        std::string text;
        unsigned long long number = 0;
        // Options are handled in order, so a bad one before --help is reported instead of the
        // help.
        if (arg == "-h" || arg == "--help") {
            std::cout << Usage;
            return 0;
        } else if (arg == "--verbose" || arg == "--keep") {
            (arg == "--verbose" ? options.verbose : options.keep) = true;
        } else if (arg == "--game" || arg == "--content" || arg == "--work" ||
                   arg == "--game-option") {
            if (!line.Value(text)) {
                return BadOption(arg + " wants a value");
            }
            if (arg == "--game") {
                options.game = text;
            } else if (arg == "--content") {
                options.content = text;
            } else if (arg == "--work") {
                options.work = text;
                ownWork = false;
            } else {
                // Repeats add up here, whereas a repeated --game, --content or --work replaces the
                // earlier value.
                options.extra.push_back(text);
            }
        } else if (arg == "--ads" || arg == "--start") {
            const std::vector<std::string> kinds =
                arg == "--ads" ? std::vector<std::string>{"play", "complete", "close",
                                                          "fail", "none",     "random"}
                               : std::vector<std::string>{"fresh", "saved", "random"};
            if (!line.Value(text) || std::find(kinds.begin(), kinds.end(), text) == kinds.end()) {
                return BadOption(arg + " does not know '" + text + "'");
            }
            (arg == "--ads" ? options.ads : options.start) = text;
        } else if (arg == "--runs" || arg == "--seed" || arg == "--steps" || arg == "--jobs" ||
                   arg == "--timeout") {
            // Zero is a valid seed but no use as a count or a timeout. Refusing it for --runs and
            // --jobs also ensures that at least one worker starts.
            if (!line.Value(text) || !Whole(text, number) || (number == 0 && arg != "--seed")) {
                return BadOption(arg + " wants a whole number, not '" + text + "'");
            }
            if (arg == "--runs") {
                runs = number;
            } else if (arg == "--seed") {
                firstSeed = number;
            } else if (arg == "--steps") {
                options.steps = static_cast<long>(number);
            } else if (arg == "--jobs") {
                // Larger values are lowered without a message: --jobs 200 gives 64.
                jobs = std::min<unsigned long long>(number, 64);
            } else {
                options.readTimeout = static_cast<double>(number);
            }
        } else {
            return BadOption("unknown option '" + arg + "'");
        }
    }
    if (ownWork) {
        // The process id keeps sessions running at the same time in separate folders.
        options.work = std::filesystem::temp_directory_path() /
                       ("partydoor-monkey-" + std::to_string(::getpid()));
    }
    std::error_code made;
    // A folder that already exists is no error, though the call then returns false; hence the test
    // of the error code instead of the result.
    std::filesystem::create_directories(options.work, made);
    if (made) {
        std::cerr << "partydoor_monkey: cannot make " << options.work << ": " << made.message()
                  << "\n";
        return 1;
    }

    // Sized once before the threads start: workers write to different elements and nothing moves
    // the storage, so the slots need no lock.
    std::vector<MonkeyRun> results(runs);
    std::atomic<unsigned long long> next{0};
    std::atomic<unsigned long long> finished{0};
    std::mutex printing;
    // A long session on a terminal says how far it is, on one line that it rewrites.
    const bool progress = ::isatty(STDERR_FILENO) != 0 && !options.verbose;
    const auto worker = [&] {
        Monkey monkey(options, std::cerr);
        // Each pass claims the next unplayed index, so a slow run holds up just its own thread.
        // With 3 runs and 2 threads, the draws 0, 1 and 2 are played, and 3 and 4 end the two
        // loops.
        for (unsigned long long i; (i = next++) < runs;) {
            // The seed depends on the index and not on the thread, so --jobs does not change which
            // seeds are played. The sum is cut to 32 bits: after 4294967295 comes 0.
            results[i] = monkey.Play(static_cast<std::uint32_t>(firstSeed + i));
            const unsigned long long done = ++finished;
            // Guards the output streams, so that a failure line and the progress line of two
            // threads do not mix.
            const std::lock_guard<std::mutex> lock(printing);
            if (results[i].outcome != MonkeyRun::Outcome::Passed) {
                // Wipes the progress line first, since standard output may share the terminal and
                // the failure would land on top of it.
                std::cerr << (progress ? "\r\033[K" : "") << std::flush;
                std::cout << results[i].failure << std::endl;
            }
            if (progress) {
                std::cerr << "\r" << done << " of " << runs << " runs played" << std::flush;
            }
        }
    };
    std::vector<std::thread> threads;
    // No more threads than runs, as the extra ones would find nothing to play.
    for (unsigned long long j = 0; j < std::min(jobs, runs); ++j) {
        threads.emplace_back(worker);
    }
    for (std::thread& thread : threads) {
        // Makes the workers' writes visible to the tally below; destroying a thread still joinable
        // would end the program.
        thread.join();
    }
    if (progress) {
        std::cerr << "\r\033[K" << std::flush;
    }

    long steps = 0;
    int crashes = 0, hangs = 0, broken = 0;
    int night2 = 0, night3 = 0, events = 0, shops = 0, gameOvers = 0, wins = 0;
    for (const MonkeyRun& run : results) {
        steps += run.steps;
        crashes += run.outcome == MonkeyRun::Outcome::Crashed;
        hangs += run.outcome == MonkeyRun::Outcome::Hung;
        broken += run.outcome == MonkeyRun::Outcome::Broken;
        // The depths are cumulative: runs whose deepest nights are 1, 2 and 3 give night2 = 2 and
        // night3 = 1.
        night2 += run.deepestNight >= 2;
        night3 += run.deepestNight >= 3;
        events += run.sawEvent;
        shops += run.sawShop;
        gameOvers += run.sawGameOver;
        wins += run.sawWin;
    }
    std::cout << "runs " << runs << ", steps " << steps << ", crashes " << crashes << ", hangs "
              << hangs << ", broken invariants " << broken << "\n"
              << "reached: night 2 in " << night2 << ", night 3 in " << night3 << ", an event in "
              << events << ", the shop in " << shops << ", a game over in " << gameOvers
              << ", the win in " << wins << std::endl;
    const bool passed = crashes + hangs + broken == 0;
    // A folder named with --work is left alone even when every run passed. Failing to delete does
    // not alter the exit code, which speaks for the runs.
    if (ownWork && passed && !options.keep) {
        std::error_code ignored;
        std::filesystem::remove_all(options.work, ignored);
    }
    return passed ? 0 : 1;
}
