#include "engine/platform/headless/ScriptRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/platform/Letterbox.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

// A '#' at the start or after a blank starts a comment; the rest of the line is dropped.
std::string StripComment(const std::string& line) {
    // The blank before '#' is what lets a name contain one: "tap Item#2" is kept whole, while "tap
    // Item #2" becomes "tap Item ".
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

// Text made up of blanks gives an empty string. Once a first non-blank is known, the search for
// the last one must succeed, so the length cannot underflow. "\r" counts as a blank, which lets
// scripts with Windows line ends work.
std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Runs of blanks count as one separator and give no empty words, so "10   20" yields two.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t", i);
        if (start == std::string::npos) {
            break;
        }
        const std::size_t end = text.find_first_of(" \t", start);
        words.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        i = end == std::string::npos ? text.size() : end;
    }
    return words;
}

// strtod rather than from_chars: the browser build's standard library has no float from_chars.
// Plain decimals only: strtod would also take hexadecimal, "inf" and "nan".
bool ParseNumber(const std::string& text, double& value) {
    // This lets through strings that are still no number, such as "1e" or "--5"; the end pointer
    // below rejects those, because strtod stops before the last character.
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) {
        return false;
    }
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would make a good number fail. `value` may be overwritten even when the result
    // is false.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

bool ParseCount(const std::string& text, long long& value) {
    // strtoll by itself would skip leading blanks and take a sign. Asking for a digit first rules
    // out "-1" and "+1", so callers have just the upper bound left to check.
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    // "12x" fails because parsing ends at the x, and a count too large for long long fails through
    // errno.
    return errno == 0 && end == text.c_str() + text.size();
}

// Numbers in a dump are rounded to 0.1 so that small float noise never changes a replay's text.
double Round(float value) {
    if (!std::isfinite(value)) {
        return 0.0;
    }
    // For example 12.34 becomes 123.4, then 123, then 12.3. A value of -0.04 rounds to a negative
    // zero, which the next line turns into plain zero.
    const double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0.0"
}

// Adds a parent before its children, in child order. A destroyed object takes its whole subtree
// out of the list, even children not marked destroyed themselves.
void Collect(SceneObject& object, std::vector<SceneObject*>& into) {
    if (object.IsDestroyed()) {
        return;
    }
    into.push_back(&object);
    for (const auto& child : object.Children()) {
        Collect(*child, into);
    }
}

// Whether the object's path (its names from the scene root, joined by '/') is `nameOrPath` or
// ends with '/' and it; read name by name from the object up, so that no path is built.
bool Matches(const SceneObject& object, const std::string& nameOrPath) {
    if (nameOrPath.find('/') == std::string::npos) {
        return object.Name() == nameOrPath;
    }
    std::string_view tail = nameOrPath;
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        const std::string& name = o->Name();
        if (tail.size() <= name.size()) {
            // The rest ends in this name: all of it, or a part after a '/' in it.
            return name.compare(name.size() - tail.size(), tail.size(), tail) == 0 &&
                   (tail.size() == name.size() || name[name.size() - tail.size() - 1] == '/');
        }
        const std::size_t cut = tail.size() - name.size();
        if (tail.compare(cut, name.size(), name) != 0 || tail[cut - 1] != '/') {
            return false;
        }
        tail = tail.substr(0, cut - 1);
    }
    return false;  // the path is shorter than `nameOrPath`
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err,
                           ScriptOptions options)
    : _engine(engine), _out(out), _err(err), _options(std::move(options)) {
    // Written as a negated "greater than" so that NaN, for which every ordering comparison is
    // false, is replaced as well as zero and negative steps.
    if (!(_options.dt > 0.0f) || !std::isfinite(_options.dt)) {
        _options.dt = 1.0f / 60.0f;  // a step of zero would never finish a wait
    }
}

namespace {

// Reads one line of at most `limit` bytes; false at the end of the input. `tooLong` says that the
// line went on past the limit (what was read of it is dropped).
bool ReadLine(std::istream& in, std::string& line, std::size_t limit, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        // sbumpc returns an int so that the end marker differs from any byte; narrowing it to char
        // before the test would confuse a 0xFF byte with the end.
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline still counts as a line; an input that ends right after
            // a newline gives no extra empty one.
            return !line.empty();
        }
        if (c == '\n') {
            return true;
        }
        // Tested after the newline, so a line of exactly `limit` bytes passes and one byte more
        // fails. The rest of a long line stays unread in the stream, which is fine for Run because
        // it stops there.
        if (line.size() == limit) {
            tooLong = true;
            line.clear();
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
}

// The length of the UTF-8 sequence starting at `at`: 1 for an ASCII byte, 2 to 4 for a whole
// sequence, 0 for a byte that starts none.
std::size_t Utf8Length(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xc2 && lead < 0xe0 ? 2
                               : lead >= 0xe0 && lead < 0xf0 ? 3
                               : lead >= 0xf0 && lead < 0xf5 ? 4
                                                             : 0;
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xc0) != 0x80) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string ScriptRunner::Printable(const std::string& text, std::size_t limit) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (shown.size() >= limit) {
            shown += "…";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        // The C1 controls (U+0080 to U+009F, such as U+009B, the one-byte escape sequence start)
        // count as control characters too, and so does a byte that no other completes, which a
        // terminal in an 8-bit mode would take as one.
        const std::size_t length = Utf8Length(text, i);
        const bool c1 = length == 2 && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;
        if (c < 0x20 || c == 0x7f || length == 0 || c1) {
            for (std::size_t byte = 0; byte < (c1 ? 2u : 1u); ++byte) {
                static const char* digits = "0123456789abcdef";
                const auto b = static_cast<unsigned char>(text[i + byte]);
                shown += "\\x";
                shown += digits[b >> 4];
                shown += digits[b & 15];
            }
            i += c1 ? 1 : 0;
        } else {
            shown.append(text, i, length);
            i += length - 1;
        }
    }
    return shown;
}

// Line numbers start at 1 and include blank and comment lines, so they agree with a text editor.
// The quit flag is not reset here: after a quit, another Run on the same object returns Success
// without reading anything.
int ScriptRunner::Run(std::istream& script, const std::string& source) {
    std::string line;
    int number = 0;
    bool tooLong = false;
    while (!_quit && ReadLine(script, line, MaxLineBytes, tooLong)) {
        ++number;
        std::string error;
        if (tooLong) {
            error = "a line may hold at most " + std::to_string(MaxLineBytes) + " bytes";
        }
        // An error already set skips Execute, so an overlong line is reported without being run.
        if (!error.empty() || !Execute(line, error)) {
            // Every quote of the input in the line is cut already; the whole is made safe too.
            _err << source << ":" << number << ": " << Printable(error, 4 * MaxQuotedBytes)
                 << std::endl;
            return ScriptError;
        }
    }
    return Success;
}

bool ScriptRunner::Execute(const std::string& line, std::string& error) {
    _engine.Enter();
    const std::string text = Trim(StripComment(line));
    if (text.empty()) {
        return true;
    }
    const std::size_t space = text.find_first_of(" \t");
    const std::string command = text.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : Trim(text.substr(space));
    const std::vector<std::string> args = Words(rest);

    if (command == "wait") {
        double seconds = 0.0;
        if (args.size() != 1 || !ParseNumber(args[0], seconds) || seconds < 0.0 ||
            seconds > MaxWaitSeconds) {
            error = "wait wants a number of seconds from 0 to " +
                    std::to_string(static_cast<long long>(MaxWaitSeconds)) + ", not '" +
                    Printable(rest) + "'";
            return false;
        }
        Wait(seconds);
        return true;
    }
    if (command == "frames") {
        long long count = 0;
        if (args.size() != 1 || !ParseCount(args[0], count) || count > MaxFrames) {
            error = "frames wants a whole number of frames from 0 to " + std::to_string(MaxFrames) +
                    ", not '" + Printable(rest) + "'";
            return false;
        }
        for (long long i = 0; i < count; ++i) {
            _engine.Frame(_options.dt);
        }
        return true;
    }
    if (command == "tap") {
        if (rest.empty()) {
            error = "tap wants an object name or path";
            return false;
        }
        return Tap(rest, error);
    }
    if (command == "tapxy") {
        double x = 0.0;
        double y = 0.0;
        if (args.size() != 2 || !ParseNumber(args[0], x) || !ParseNumber(args[1], y) ||
            std::abs(x) > MaxCoordinate || std::abs(y) > MaxCoordinate) {
            error = "tapxy wants two numbers X Y within ±" +
                    std::to_string(static_cast<long long>(MaxCoordinate)) + ", not '" +
                    Printable(rest) + "'";
            return false;
        }
        _engine.Pointer().Tap({static_cast<float>(x), static_cast<float>(y)});
        _engine.Frame(_options.dt);
        return true;
    }
    if (command == "key") {
        if (!KeyInput::IsKnown(rest)) {
            std::string names;
            for (const std::string_view name : KeyInput::Names) {
                names += (names.empty() ? "" : ", ") + std::string(name);
            }
            error = "key wants one of " + names + ", not '" + Printable(rest) + "'";
            return false;
        }
        // A press as the keyboard gives it, then one frame so that it is dispatched.
        _engine.Keys().Press(rest);
        _engine.Frame(_options.dt);
        return true;
    }
    if (command == "screen") {
        // WIDTH HEIGHT, then the safe insets as a page gives them: TOP RIGHT BOTTOM LEFT; and
        // `sideways` last for a phone held on its side.
        std::vector<std::string> words = args;
        const bool sideways = !words.empty() && words.back() == "sideways";
        if (sideways) {
            words.pop_back();
        }
        double numbers[6] = {0, 0, 0, 0, 0, 0};
        bool good = words.size() == 2 || words.size() == 6;
        for (std::size_t i = 0; good && i < words.size(); ++i) {
            good = ParseNumber(words[i], numbers[i]) && numbers[i] >= 0.0 &&
                   numbers[i] <= MaxScreenPixels && (i >= 2 || numbers[i] >= 1.0);
        }
        if (!good) {
            error = "screen wants WIDTH HEIGHT in pixels (1 to " + std::to_string(MaxScreenPixels) +
                    "), optionally followed by the safe insets TOP RIGHT BOTTOM LEFT and "
                    "'sideways', not '" +
                    Printable(rest) + "'";
            return false;
        }
        const Letterbox box(static_cast<int>(std::lround(numbers[0])),
                            static_cast<int>(std::lround(numbers[1])));
        ScreenArea screen =
            box.Screen({static_cast<float>(numbers[5]), static_cast<float>(numbers[2]),
                        static_cast<float>(numbers[3]), static_cast<float>(numbers[4])});
        screen.SetSideways(sideways);
        _engine.Scenes().SetScreen(screen);
        return true;
    }
    if (command == "focus") {
        if (rest != "lost" && rest != "gained") {
            error = "focus wants 'lost' or 'gained', not '" + rest + "'";
            return false;
        }
        _engine.focusChanged.Invoke(rest == "gained");
        return true;
    }
    if (command == "screenshot") {
        if (rest.empty()) {
            error = "screenshot wants a file name";
            return false;
        }
        if (!_options.screenshot) {
            error = "screenshot is not available in this run";
            return false;
        }
        std::string why;
        if (!_options.screenshot(rest, why)) {
            error = "screenshot " + rest + " failed: " + why;
            return false;
        }
        return true;
    }
    if (command == "dump" || command == "quit") {
        if (!rest.empty()) {
            error = command + " takes no argument, not '" + rest + "'";
            return false;
        }
        if (command == "dump") {
            // What a dump shows is saved: a save still on its way to the disk lands first.
            _engine.Preferences().Drain();
            _out << Dump() << std::endl;
        } else {
            _quit = true;
        }
        return true;
    }
    error = "unknown command '" + command + "'";
    return false;
}

void ScriptRunner::Wait(double seconds) {
    // Unscaled time, so that a frozen game (time scale 0) still lets the script move on.
    const double end = _engine.Time().UnscaledTime() + seconds;
    // The small tolerance absorbs rounding in the summed steps: sixty steps of 1/60 may add up to
    // slightly under 1, and without it "wait 1" could run a frame too many. Whole frames are run,
    // so a wait can overshoot by part of a step, and "wait 0" runs none. The loop ends only if
    // Frame moves unscaled time forward.
    while (_engine.Time().UnscaledTime() < end - 1e-6) {
        _engine.Frame(_options.dt);
    }
}

bool ScriptRunner::Tap(const std::string& name, std::string& error) {
    SceneObject* target = Find(name);
    if (target == nullptr) {
        error = "tap: no object '" + name + "'";
        return false;
    }
    // Find prefers visible matches, so getting here means that no object of that name is visible;
    // the path printed is that of the first match.
    if (!HitTest::IsVisible(*target)) {
        error = "tap: '" + target->Path() + "' is not visible";
        return false;
    }
    // A real tap at the centre: whatever covers the object takes it, as it would a finger.
    _engine.Pointer().Tap(target->GetRect().WorldCenter());
    _engine.Frame(_options.dt);
    return true;
}

// Built afresh on each call, with inactive objects included and destroyed ones left out. The
// pointers do not own their objects, so use the list before another frame is run and do not store
// it.
std::vector<SceneObject*> ScriptRunner::ObjectsInDrawOrder() const {
    std::vector<SceneObject*> objects;
    for (Scene* scene : _engine.Scenes().DrawOrder()) {
        for (const auto& root : scene->Roots()) {
            Collect(*root, objects);
        }
    }
    return objects;
}

SceneObject* ScriptRunner::Find(const std::string& nameOrPath) const {
    SceneObject* any = nullptr;
    for (SceneObject* object : ObjectsInDrawOrder()) {
        if (!Matches(*object, nameOrPath)) {
            continue;
        }
        // A visible match ends the search at once. The first hidden one is just remembered, which
        // lets Tap tell "not visible" from "no object"; null means that nothing matched.
        if (HitTest::IsVisible(*object)) {
            return object;
        }
        if (any == nullptr) {
            any = object;
        }
    }
    return any;
}

nlohmann::ordered_json ScriptRunner::AuthoredComponents(const SceneObject& object) const {
    const ComponentRegistry& registry = _engine.Components();
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    for (const auto& component : object.Components()) {
        const Component& held = *component;
        // Applied to a reference to a polymorphic object, typeid gives the actual class, which is
        // the key the registry is asked for.
        const std::type_index type = typeid(held);
        if (component->IsDestroyed() || !registry.IsAuthored(type)) {
            continue;
        }
        FieldWriter fields;
        component->Describe(fields);
        // nlohmann reads a list made of pairs that start with a string as an object, so this is
        // {"type": name} and not an array. The ordered variant keeps "type" in front of the fields
        // merged in next.
        nlohmann::ordered_json entry = {{"type", registry.NameOf(type)}};
        entry.update(fields.Result());
        Json state = Json::object();
        component->DescribeState(state);
        // State is kept under its own key, apart from the authored fields, and left out when the
        // component reports none.
        if (!state.empty()) {
            entry["state"] = std::move(state);
        }
        components.push_back(std::move(entry));
    }
    return components;
}

std::string ScriptRunner::Dump() const {
    _engine.Enter();
    using Json = nlohmann::ordered_json;
    Json objects = Json::array();
    for (SceneObject* object : ObjectsInDrawOrder()) {
        if (!object->ActiveInHierarchy()) {
            continue;
        }
        const Rect& rect = object->GetRect();
        const Vector2 centre = rect.WorldCenter();
        const auto corners = rect.WorldCorners();
        Json entry;
        entry["path"] = object->Path();
        entry["visible"] = HitTest::IsVisible(*object);
        entry["x"] = Round(centre.x);
        entry["y"] = Round(centre.y);
        entry["w"] = Round((corners[1] - corners[0]).Length());
        entry["h"] = Round((corners[3] - corners[0]).Length());
        // Only a turned rect says how far, so that the lines of still objects stay as they were.
        if (const double turn = Round(rect.eulerAngles.z); turn != 0.0) {
            entry["rotation"] = turn;
        }
        if (const auto* label = object->GetComponent<TextLabel>()) {
            entry["text"] = label->Text();
        }
        if (const auto* image = object->GetComponent<ImageView>()) {
            entry["picture"] = image->picture;
        }
        if (const auto* button = object->GetComponent<Button>()) {
            entry["enabled"] = button->Enabled();
            entry["interactable"] = button->interactable;
        }
        if (Json components = AuthoredComponents(*object); !components.empty()) {
            entry["components"] = std::move(components);
        }
        objects.push_back(std::move(entry));
    }
    const Scene* active = _engine.Scenes().Active();
    Json dump;
    dump["scene"] = active != nullptr ? Json(active->Name()) : Json(nullptr);
    dump["timeScale"] = Round(_engine.Time().TimeScale());
    dump["objects"] = std::move(objects);
    // Texts are the game's own UTF-8; a broken byte is replaced rather than stopping the run.
    return dump.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
