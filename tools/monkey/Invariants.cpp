/*
 * Judges a game from outside by three kinds of evidence: a parsed dump line, the preferences file
 * on disk and the text of its error output. The checks keep no state between calls, so the caller
 * passes in what a single dump can't tell, such as focus and earlier overlaps of panels. Each
 * check stops at the first problem and returns it as a sentence, which makes the order of the
 * tests decide what gets reported. Missing or oddly typed counts are passed over, while a missing
 * time scale or a record that doesn't parse is itself a problem.
 */
#include "Invariants.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <sstream>

namespace {

using Json = Invariants::Json;

// Stream formatting keeps the messages short: -1 gives "-1" and 0.5 gives "0.5", where
// std::to_string would add zeros up to six decimals.
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The whole of a regular file, read without blocking on a pipe planted in its place.
std::optional<std::string> ReadRegular(const std::filesystem::path& file, std::string& why) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A file that doesn't exist leaves `why` empty. OfSavedRecord tells "nothing saved yet"
        // from a real read failure by just that.
        if (errno != ENOENT) {
            why = "cannot read " + file.string();
        }
        return std::nullopt;
    }
    struct stat info {};
    std::string text;
    // The check is made on the open descriptor, not on the path, so it holds for the very file
    // that is read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = file.string() + " is not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            why = "cannot read " + file.string();
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// A count of the saved session that must not be below 0, or nothing when absent.
std::optional<std::string> NegativeCount(const Json& value, const std::string& what) {
    // An absent count comes in as null, which is not a number and so passes.
    if (value.is_number() && value.get<double>() < 0) {
        return "the saved record holds " + Number(value.get<double>()) + " " + what;
    }
    return std::nullopt;
}

}  // namespace

bool Invariants::Freezes(const std::string& componentType) {
    return componentType == "GameOverPanel" || componentType == "PauseMenu" ||
           componentType == "AddMoneyPanel";
}

std::vector<std::string> Invariants::FreezersOf(const Json& dump) {
    std::vector<std::string> freezers;
    if (!dump.is_object() || !dump.contains("objects") || !dump["objects"].is_array()) {
        return freezers;
    }
    for (const Json& object : dump["objects"]) {
        for (const Json& component : object.value("components", Json::array())) {
            if (Freezes(component.value("type", ""))) {
                freezers.push_back(object.value("path", ""));
                // One freezing component is enough; going on could list the same object twice.
                break;
            }
        }
    }
    return freezers;
}

std::optional<std::string> Invariants::OfDump(const Json& dump, bool focused, bool overlapped) {
    if (!dump.is_object() || !dump.contains("objects") || !dump["objects"].is_array()) {
        return "the answer is not a dump line";
    }
    std::string freezer;
    std::string advertisement;
    for (const Json& object : dump["objects"]) {
        const std::string path = object.value("path", "");
        for (const Json& component : object.value("components", Json::array())) {
            const std::string type = component.value("type", "");
            // Only the first freezing panel is kept, as its path is just used to name the culprit
            // in a message.
            if (Freezes(type) && freezer.empty()) {
                freezer = path;
            }
            if (type == "AdOverlay" && advertisement.empty()) {
                advertisement = path;
            }
            const Json state = component.value("state", Json::object());
            // Counts are tested while the objects are walked, so a negative one is reported ahead
            // of any time scale problem. A ScannerMB with value -1 at path "A/B" gives "A/B holds
            // -1 scanner charges".
            if ((type == "TreatButtonMB" || type == "ScannerMB") && state.contains("value") &&
                state["value"].is_number() && state["value"].get<double>() < 0) {
                return path + " holds " + Number(state["value"].get<double>()) +
                       (type == "ScannerMB" ? " scanner charges" : " treats");
            }
        }
    }
    if (!dump.contains("timeScale") || !dump["timeScale"].is_number()) {
        return "the dump has no time scale";
    }
    const double scale = dump["timeScale"].get<double>();
    // An advertisement takes the focus from the game, whatever the panels under it did.
    if (!advertisement.empty()) {
        return scale != 0.0 ? std::optional<std::string>("time scale " + Number(scale) + " while " +
                                                         advertisement + " is up")
                            : std::nullopt;
    }
    // With a panel up after an overlap, none of the three tests below applies and any scale
    // passes. Without an overlap, the panel demands 0 whether or not the game has focus.
    if (!freezer.empty() && !overlapped && scale != 0.0) {
        return "time scale " + Number(scale) + " while " + freezer + " is up";
    }
    if (freezer.empty() && !focused && scale != 0.0) {
        return "time scale " + Number(scale) + " while the game has no focus";
    }
    // The exact comparison is meant: 0.5 is reported just as 0 is, for with focus and no panel
    // time must run at full speed.
    if (freezer.empty() && focused && scale != 1.0) {
        return "time scale " + Number(scale) + " with no freezing panel up";
    }
    return std::nullopt;
}

std::optional<std::string> Invariants::OfSavedRecord(const std::filesystem::path& dataDir) {
    std::string why;
    const std::optional<std::string> text = ReadRegular(dataDir / "preferences.json", why);
    if (!text) {
        return why.empty() ? std::nullopt : std::optional<std::string>(why);
    }
    // With exceptions turned off, bad text yields a discarded value, which is not an object. One
    // test thus covers both broken JSON and JSON of another kind.
    const Json stored = Json::parse(*text, nullptr, false);
    if (!stored.is_object()) {
        return "preferences.json does not parse as a JSON object";
    }
    if (!stored.contains("Progress")) {
        return std::nullopt;
    }
    if (!stored["Progress"].is_string()) {
        return "the saved record \"Progress\" is not a text";
    }
    // The record is JSON stored as a string inside JSON, so it needs a second parse of its own.
    const Json progress = Json::parse(stored["Progress"].get<std::string>(), nullptr, false);
    if (!progress.is_object()) {
        return "the saved record \"Progress\" does not parse as a JSON object";
    }
    // A record without a session object is checked as an empty one, which has no counts to
    // complain about.
    const Json session = progress.contains("Session") && progress["Session"].is_object()
                             ? progress["Session"]
                             : Json::object();
    if (auto problem = NegativeCount(session.value("ScannerValue", Json()), "scanner charges")) {
        return problem;
    }
    const Json treats = session.contains("Treats") ? session["Treats"] : Json::array();
    // Anything but an array is walked as an empty list, and entries that aren't objects are
    // skipped, because looking up a key in them would throw.
    for (const Json& treat : treats.is_array() ? treats : Json::array()) {
        if (!treat.is_object()) {
            continue;
        }
        if (auto problem =
                NegativeCount(treat.value("Value", Json()), treat.value("Type", "?") + " treats")) {
            return problem;
        }
    }
    return std::nullopt;
}

// Searches line by line for the marks anywhere in the text, since a report line may begin with a
// process number or a source position. The earliest matching line is returned whole, whichever
// mark it holds.
std::optional<std::string> Invariants::SanitizerReport(const std::string& errors) {
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                 "runtime error:", "Sanitizer:DEADLYSIGNAL"}) {
            if (line.find(mark) != std::string::npos) {
                return line;
            }
        }
    }
    return std::nullopt;
}
