/*
 * Plays the game through its scripted standard input: each round sends the commands chosen last,
 * asks for a `dump`, parses the one line that comes back and picks the next commands from it. Play
 * owns that loop, Read turns a dump into a Screen, and Decide chooses the move, handing the guided
 * night to Tutorial and a waiting guest to AtDoor, which uses TreatFor for the treats. What must
 * outlast one dump is kept in members: the visit at the door, the wallet at the last report, the
 * menu tap and the settling wait. The run ends when Decide sets `_end`, when talking to the game
 * fails, or when the steps run out.
 */
#include "DoorBot.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

const std::string Root = "Gameplay/";
// Each name serves both as a path segment under the plate and the passport label and as the entry
// looked for in the door's `given` list, so its spelling must match the game's in all of these.
// Candy is tried before Cake.
const std::vector<std::string> Treats = {"Candy", "Cake"};
// How long to look away while nothing is for the player to do (a guest hops, a line is typed).
constexpr double Idle = 0.4;

// The last whole number in a text ("+1 · 5" → 5, "-10" → -10), or nothing.
std::optional<int> LastNumber(const std::string& text) {
    // Scans back from the end: in "-10" the digits span 1 to 3 and the character before them is a
    // minus, so the result is -10. The cast matters because `isdigit` is undefined for negative
    // chars, and the bytes of a UTF-8 sign such as "·" are negative where char is signed.
    std::size_t end = text.size();
    while (end > 0 && !std::isdigit(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    if (end == 0) {
        return std::nullopt;
    }
    std::size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) {
        --start;
    }
    int value = std::atoi(text.substr(start, end - start).c_str());
    if (start > 0 && text[start - 1] == '-') {
        value = -value;
    }
    return value;
}

// A reference of a dump ("@/Gameplay/EndButton") as an object path.
std::string PathOf(const nlohmann::json& reference) {
    // Anything but a string starting with "@/" gives an empty path, which callers pass on to
    // Visible as an object that is not found.
    if (!reference.is_string()) {
        return {};
    }
    const std::string text = reference.get<std::string>();
    return text.rfind("@/", 0) == 0 ? text.substr(2) : std::string();
}

std::string Tap(const std::string& path) {
    return "tap " + path;
}
std::string Wait(double seconds) {
    return "wait " + std::to_string(seconds);
}

}  // namespace

// A path missing from the dump, or an object without the flag, counts as not visible, so callers
// need not check that an object exists first.
bool DoorBot::Screen::Visible(const std::string& path) const {
    const auto found = objects.find(path);
    return found != objects.end() && (*found->second).value("visible", false);
}

bool DoorBot::Screen::Clickable(const std::string& path) const {
    const auto found = objects.find(path);
    if (found == objects.end()) {
        return false;
    }
    const Json& object = *found->second;
    // Stricter than Visible: all three flags must be present and true. AtDoor relies on the
    // difference to tell a dimmed passport button from one that takes taps.
    return object.value("visible", false) && object.value("enabled", false) &&
           object.value("interactable", false);
}

std::string DoorBot::Screen::Text(const std::string& path) const {
    const auto found = objects.find(path);
    if (found == objects.end() || !found->second->contains("text")) {
        return {};
    }
    return (*found->second)["text"].get<std::string>();
}

DoorBot::DoorBot(BotOptions options, std::ostream& out, std::ostream& err)
    : _options(std::move(options)), _out(out), _err(err) {}

// The Screen keeps pointers to the objects inside `dump`, so the dump must outlive it and must not
// be a temporary. Play holds both in the same loop round.
DoorBot::Screen DoorBot::Read(const Json& dump) {
    Screen screen;
    screen.scene = dump.value("scene", Json()).is_string() ? dump["scene"].get<std::string>() : "";
    for (const Json& object : dump["objects"]) {
        const std::string path = object["path"].get<std::string>();
        // Several objects may share a path. `emplace` keeps the first for lookups, while `counts`
        // adds up the visible ones, which is how TreatFor learns how many treats a stack still
        // has.
        screen.objects.emplace(path, &object);
        if (object.value("visible", false)) {
            ++screen.counts[path];
        }
        if (path == Root + "GamePlayController" && object.contains("components")) {
            for (const Json& component : object["components"]) {
                if (component.value("type", "") == "GamePlayController" &&
                    component.contains("state")) {
                    // Without this state `door` stays null, and Decide then only waits, even in
                    // the gameplay scene.
                    screen.door = component["state"];
                }
            }
        }
    }
    return screen;
}

DoorBot::Result DoorBot::Fail(const std::string& why) {
    _err << "partydoor_bot: " << why << "\n";
    _game.Finish(5.0);
    return Result::Failed;
}

DoorBot::Result DoorBot::Play() {
    std::vector<std::string> args = {
        "--headless", "--script",      "-", "--seed", std::to_string(_options.seed),
        "--data-dir", _options.dataDir};
    if (!_options.content.empty()) {
        args.insert(args.end(), {"--content", _options.content});
    }
    args.insert(args.end(), _options.extra.begin(), _options.extra.end());
    std::string error;
    if (!_game.Start(_options.game, args, error)) {
        _err << "partydoor_bot: cannot start the game: " << error << "\n";
        return Result::Failed;
    }

    // The first round has no screen to decide from, so it only gives the game half a second before
    // the first dump.
    std::vector<std::string> commands = {Wait(0.5)};
    for (long step = 0; step < _options.maxSteps; ++step) {
        // Exactly one dump closes each batch, since one line is read back per round; a second dump
        // here would leave every later decision one screen behind.
        commands.push_back("dump");
        for (const std::string& command : commands) {
            if (_options.verbose) {
                _err << "> " << command << "\n";
            }
            if (!_game.Send(command)) {
                const int code = _game.Finish(5.0);
                return Fail("the game stopped reading (exit code " + std::to_string(code) + ")");
            }
        }
        std::string why;
        const std::optional<std::string> line = _game.ReadLine(_options.readTimeout, why);
        if (!line) {
            const int code = _game.Finish(5.0);
            return Fail(why + " (exit code " + std::to_string(code) + ")");
        }
        // With exceptions turned off, a malformed line yields a discarded value, which is not an
        // object and so ends in the failure below instead of a throw.
        const Json dump = Json::parse(*line, nullptr, false);
        if (!dump.is_object() || !dump.contains("objects")) {
            return Fail("not a dump line: " + line->substr(0, 80));
        }
        const Screen screen = Read(dump);
        commands = Decide(screen);
        if (_end) {
            _game.Send("quit");
            _game.Finish(10.0);
            _out << (*_end == Result::Won ? "won" : "lost") << std::endl;
            return *_end;
        }
    }
    return Fail("no end after " + std::to_string(_options.maxSteps) + " steps");
}

int DoorBot::Wallet(const Screen& screen) const {
    return LastNumber(screen.Text(Root + "TopBar/Wallet/Text")).value_or(0);
}

void DoorBot::ReportNight(const Screen& screen) {
    const int wallet = Wallet(screen);
    // The difference covers everything since the last report, so treats bought at the door lower
    // it. From 10 to 25 prints "+15, wallet 25"; from 25 to 18 prints "-7, wallet 18", the minus
    // coming from the number itself.
    const int earned = wallet - _walletBefore.value_or(wallet);
    _walletBefore = wallet;
    ++_nightsReported;
    _out << "night " << _nightsReported << ": " << (earned >= 0 ? "+" : "") << earned << ", wallet "
         << wallet << std::endl;
}

// The order of the checks is the priority: end panels and advertisements come before the shop, the
// character panel and the door, because several of these can be visible in one dump. Each call
// returns one move, and the next dump shows what it did.
std::vector<std::string> DoorBot::Decide(const Screen& screen) {
    if (screen.scene == "scenes/menu.json") {
        if (!_newGameTapped && screen.Visible("MainMenu/NewGameButton")) {
            // Remembered for the whole run, so a menu that is still visible in the next dump is
            // not tapped a second time.
            _newGameTapped = true;
            return {Tap("MainMenu/NewGameButton"), Wait(1)};
        }
        return {Wait(Idle)};
    }
    if (screen.scene != "scenes/gameplay.json" || screen.door.is_null()) {
        return {Wait(Idle)};
    }
    if (!_walletBefore) {
        // Taken from the first gameplay screen, so that the first night's earnings are measured
        // from the starting money.
        _walletBefore = Wallet(screen);
    }

    // The ends of a run.
    const bool won = screen.Visible(Root + "WinPanel/Panel");
    const bool lost = screen.Visible(Root + "GameOverPanel/Panel") ||
                      screen.Visible(Root + "GameOverPanelGopnik/Panel");
    const bool results = screen.Visible(Root + "CompleteDayPanel/Panel");
    // The first dump with the panel only sets the flag and waits; the next one finds it set,
    // clears it and goes on to the report. A loss skips this, as no night is reported for it.
    if ((won || results) && !_settling) {
        _settling = true;  // the wallet counts up to its new value: read it once it is there
        return {Wait(1.5)};
    }
    _settling = false;
    if (won) {
        ReportNight(screen);
        _end = Result::Won;
        return {};
    }
    if (lost) {
        const std::string panel =
            screen.Visible(Root + "GameOverPanel/Panel") ? "GameOverPanel" : "GameOverPanelGopnik";
        _out << "game over: " << screen.Text(Root + panel + "/Panel/Description") << std::endl;
        _end = Result::Lost;
        return {};
    }
    // Checked before the results, so a night is not reported while an advertisement is up. The
    // flag was cleared above, so the settling wait runs again afterwards and the wallet is read
    // after any payment.
    if (screen.Visible("Advertisement/AdPanel")) {
        return {Wait(1)};  // an advertisement plays to its end, and a rewarded one pays
    }
    if (results) {
        ReportNight(screen);
        return {Tap(Root + "CompleteDayPanel/Panel/NextDayButton"), Wait(0.5)};
    }
    if (screen.Clickable(Root + "ShopPanel/NextDayButton")) {
        return {Tap(Root + "ShopPanel/NextDayButton"), Wait(0.5)};
    }
    if (screen.Visible(Root + "CharacterPanel")) {
        return {Tap(Root + "CharacterPanel"), Wait(0.2)};
    }
    if (!screen.door.value("tutorialPassed", true)) {
        return Tutorial(screen);
    }
    return AtDoor(screen);
}

std::vector<std::string> DoorBot::Tutorial(const Screen& screen) {
    // The guided night shows one hint at a time; its step's first button is the one to tap.
    const auto tutor = screen.objects.find(Root + "Tutor");
    if (tutor != screen.objects.end() && tutor->second->contains("components")) {
        for (const Json& component : (*tutor->second)["components"]) {
            if (component.value("type", "") != "Tutorial" || !component.contains("Iterations")) {
                continue;
            }
            for (const Json& step : component["Iterations"]) {
                bool shown = false;
                // A step counts as current when at least one of its hints is visible; a step
                // without hints is passed over here. If no current step has a visible first
                // button, the bot waits for another dump.
                for (const Json& hint : step.value("TutorObjects", Json::array())) {
                    shown = shown || screen.Visible(PathOf(hint));
                }
                const Json buttons = step.value("Buttons", Json::array());
                if (!shown || buttons.empty()) {
                    continue;
                }
                const std::string button = PathOf(buttons[0]);
                if (screen.Visible(button)) {
                    return {Tap(button), Wait(0.3)};
                }
            }
        }
    }
    return {Wait(Idle)};
}

std::vector<std::string> DoorBot::AtDoor(const Screen& screen) {
    const Json& door = screen.door;
    const bool ready = door.value("playing", false) && door.value("guestAtDoor", false) &&
                       !door["guest"].is_null() && !door.value("characterOnStage", false) &&
                       !door.value("gameOver", false);
    if (!ready) {
        // Notes on a guest last until a dump in which the door is not ready; the next ready one
        // starts afresh, with no place read and no treats skipped.
        _visit.reset();
        return {Wait(Idle)};
    }
    if (!_visit) {
        _visit.emplace();
    }
    Visit& visit = *_visit;
    ++visit.actions;

    // Read the passport first, as a player would, then close it. While it is open the small
    // passport is dimmed; once closing it still shows for a moment, and a second tap would only
    // start its closing again.
    const bool passportOpen =
        screen.Visible(Root + "PasportView") && !screen.Clickable(Root + "PasportViewButton");
    if (passportOpen) {
        const std::string place = screen.Text(Root + "PasportView/Content/Place");
        // An empty text does not overwrite a place already read. With none read yet, the passport
        // is closed all the same and opened again on a later round.
        if (!place.empty()) {
            visit.place = place;
        }
        return {Tap(Root + "PasportView"), Wait(0.3)};
    }
    // The limit keeps an unreadable passport from holding up the run: once `actions` reaches 10
    // the guest is handled without a place, which makes `isFalse` false and lets them in.
    if (!visit.place && visit.actions < 10) {
        if (screen.Visible(Root + "PasportViewButton")) {
            return {Tap(Root + "PasportViewButton"), Wait(0.3)};
        }
        return {Wait(Idle)};
    }
    const bool isFalse = visit.place && visit.place->find(_options.falsePlace) != std::string::npos;
    if (isFalse) {
        return {Tap(Root + "EndButton"), Wait(0.5)};
    }

    // A true guest gets every treat its passport asks for, then comes in.
    std::set<std::string> given;
    for (const Json& treat : door.value("given", Json::array())) {
        given.insert(treat.get<std::string>());
    }
    for (const std::string& treat : Treats) {
        const bool wanted = screen.Visible(Root + "PasportViewButton/Lable/" + treat);
        if (wanted && given.count(treat) == 0 && visit.skipped.count(treat) == 0 &&
            visit.actions < 20) {
            std::vector<std::string> move = TreatFor(screen, treat);
            if (!move.empty()) {
                return move;
            }
            // No move means the treat can be neither given nor bought now. Noting it leaves it
            // alone for the rest of this visit, and the loop goes on to the next treat.
            visit.skipped.insert(treat);
        }
    }
    return {Tap(Root + "EntryButton"), Wait(0.5)};
}

std::string DoorBot::TapUncovered(const Screen& screen, const std::string& button,
                                  const std::string& cover) {
    if (!screen.Visible(cover)) {
        return Tap(button);
    }
    // The advertisement offer stays over the middle of the stack after a treat was bought with
    // money: a finger taps the stack beside it.
    const Json& target = *screen.objects.at(button);
    const Json& over = *screen.objects.at(cover);
    const double x = target["x"].get<double>(), y = target["y"].get<double>();
    const double w = target["w"].get<double>(), h = target["h"].get<double>();
    // Positions are centres, so a point is covered within half the size each way, edges included.
    // With a button at x 100, 80 wide, under a cover at x 100, 60 wide, and equal y, the centre is
    // covered, but 100 - 0.45 * 80 = 64 lies 36 away, beyond 30, and is tapped. Offsets of 0.45
    // stay just inside the button's own edge.
    const auto covered = [&over](double px, double py) {
        return std::abs(px - over["x"].get<double>()) <= over["w"].get<double>() / 2 &&
               std::abs(py - over["y"].get<double>()) <= over["h"].get<double>() / 2;
    };
    for (const auto& [dx, dy] : {std::pair{0.0, 0.0},
                                 {-0.45, 0.0},
                                 {0.45, 0.0},
                                 {0.0, -0.45},
                                 {0.0, 0.45},
                                 {-0.45, -0.45},
                                 {0.45, 0.45}}) {
        const double px = x + dx * w, py = y + dy * h;
        if (!covered(px, py)) {
            return "tapxy " + std::to_string(px) + " " + std::to_string(py);
        }
    }
    // Every point tried is covered, so the button is tapped by name after all.
    return Tap(button);
}

// Makes one move at a time: a purchase is only the buying tap, and the treat is given on a later
// round, when the dump shows it in the stack. An empty result tells AtDoor to skip the treat.
std::vector<std::string> DoorBot::TreatFor(const Screen& screen, const std::string& treat) {
    const std::string stack = Root + "TreatsPlate/" + treat;
    const auto left = screen.counts.find(stack + "/View/" + treat);
    if (left != screen.counts.end() && left->second > 0 && screen.Clickable(stack + "/Give")) {
        return {TapUncovered(screen, stack + "/Give", stack + "/AdvertisementButton"), Wait(0.2)};
    }
    // An empty stack: buy one when the wallet allows.
    const std::optional<int> price = LastNumber(screen.Text(stack + "/BuyButton/Label"));
    // A label without a number gives no price and so no purchase. A wallet of 5 buys at price 5
    // but not at 6.
    if (price && Wallet(screen) >= *price && screen.Clickable(stack + "/BuyButton")) {
        return {Tap(stack + "/BuyButton"), Wait(0.2)};
    }
    return {};
}
