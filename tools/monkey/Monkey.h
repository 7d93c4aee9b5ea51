#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Dice.h"
#include "GameLink.h"

// What the monkey is told: which game to play and how long each run lasts.
struct MonkeyOptions {
    std::string game;                // the game binary
    std::string content;             // the content pack; empty for the game's own
    std::vector<std::string> extra;  // more options for the game
    std::string ads = "random";      // play, complete, close, fail, none, or random per run
    std::string start = "random";    // fresh, saved, or random per run
    long steps = 150;                // screens read per run
    double readTimeout = 60.0;       // the longest wait for one screen
    std::filesystem::path work;      // where each run gets a folder of its own
    bool keep = false;               // keep the folders of runs that passed too
    bool verbose = false;            // print every command on the error stream
};

// How one run went.
struct MonkeyRun {
    enum class Outcome { Passed, Crashed, Hung, Broken };

    std::uint32_t seed = 0;
    Outcome outcome = Outcome::Passed;
    long steps = 0;                // screens read and checked
    std::string failure;           // one line naming the seed and the step, when it did not pass
    std::filesystem::path folder;  // the run's folder, kept when it did not pass
    // What the run reached.
    int deepestNight = 0;
    bool sawEvent = false;
    bool sawShop = false;
    bool sawGameOver = false;
    bool sawWin = false;
};

// Plays one run of the real game through its scripted-play pipe with random moves: after each
// dump it taps a random button or point, leaves and regains focus, switches the language or
// waits a random while, and checks every screen and the saved record against `Invariants`. A
// seed gives the same run every time: it seeds both the game and the monkey's dice.
class Monkey {
  public:
    using Json = nlohmann::ordered_json;

    Monkey(const MonkeyOptions& options, std::ostream& trace);

    MonkeyRun Play(std::uint32_t seed);

  private:
    // The game's options for this run, its data folder prepared (fresh or a saved record).
    std::vector<std::string> Prepare(Dice& dice, const std::filesystem::path& folder);
    // The commands of the next random move on `dump`.
    std::vector<std::string> Move(Dice& dice, const Json& dump);
    // Notes what the screen shows that the run summary counts.
    static void Note(const Json& dump, MonkeyRun& run);

    const MonkeyOptions& _options;
    std::ostream& _trace;
    bool _focused = true;
    bool _overlapped = false;  // two freezing panels were up together since none was
};
