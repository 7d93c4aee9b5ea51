#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameLink.h"

// What the bot is told: the game to start, the run to play and how long it may take.
struct BotOptions {
    std::string game;                    // the game binary
    std::string content;                 // --content of the game; empty: the game's default
    std::string dataDir;                 // --data-dir of the game
    unsigned long seed = 1;              // --seed of the game
    std::vector<std::string> extra;      // further options passed to the game as they are
    std::string falsePlace = "Nowhere";  // a passport from this place belongs to a false guest
    long maxSteps = 5000;                // dumps read before the bot gives up
    double readTimeout = 30.0;           // seconds to wait for one dump line
    bool verbose = false;                // print every command sent on standard error
};

// Plays one whole run from a new game through the scripted-play pipe: reads each dump the way a
// player reads the screen, taps what a careful doorkeeper would, and reports every night.
class DoorBot {
  public:
    enum class Result { Won, Lost, Failed };

    DoorBot(BotOptions options, std::ostream& out, std::ostream& err);

    Result Play();

  private:
    using Json = nlohmann::json;

    // One look at the screen: the objects of a dump by path.
    struct Screen {
        std::string scene;
        std::map<std::string, const Json*> objects;  // first object of each path
        std::map<std::string, int> counts;           // visible objects per path
        Json door;                                   // the session controller's state
        bool Visible(const std::string& path) const;
        bool Clickable(const std::string& path) const;
        std::string Text(const std::string& path) const;
    };

    // What the bot knows of the guest at the door in this visit.
    struct Visit {
        std::optional<std::string> place;
        std::set<std::string> skipped;  // wished treats it could not get
        int actions = 0;
    };

    static Screen Read(const Json& dump);
    // The commands for the next move, each a script line; empty when the run is over.
    std::vector<std::string> Decide(const Screen& screen);
    std::vector<std::string> AtDoor(const Screen& screen);
    std::vector<std::string> Tutorial(const Screen& screen);
    std::vector<std::string> TreatFor(const Screen& screen, const std::string& treat);
    // A tap on `button` at a point of it that `cover` does not hide.
    static std::string TapUncovered(const Screen& screen, const std::string& button,
                                    const std::string& cover);
    int Wallet(const Screen& screen) const;
    void ReportNight(const Screen& screen);
    Result Fail(const std::string& why);

    BotOptions _options;
    std::ostream& _out;
    std::ostream& _err;
    GameLink _game;

    std::optional<Result> _end;
    bool _newGameTapped = false;
    bool _settling = false;  // a panel was seen; let its numbers settle before reading them
    int _nightsReported = 0;
    std::optional<int> _walletBefore;  // the wallet at the end of the last reported night
    std::optional<Visit> _visit;
};
