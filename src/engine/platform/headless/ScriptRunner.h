#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace engine {

class Engine;
class SceneObject;

// How a script is played: the fixed step and the way pictures are taken.
struct ScriptOptions {
    float dt = 1.0f / 60.0f;
    // Renders the current frame to a PNG file; false with a reason when it could not. Left empty,
    // the `screenshot` command is an error.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
};

// Plays the game from a script of commands, one per line, at a fixed step: waits, taps through
// the same hit test as a finger, focus changes, state dumps and screenshots. The first bad line
// stops the script (exit code 2), so that later commands never act on a state nobody expected.
class ScriptRunner {
  public:
    static constexpr int Success = 0;
    static constexpr int ScriptError = 2;
    // What a script may ask for; more is a bad line.
    static constexpr std::size_t MaxLineBytes = 64 * 1024;
    static constexpr double MaxWaitSeconds = 24.0 * 60.0 * 60.0;
    static constexpr long long MaxFrames = 10'000'000;
    static constexpr double MaxCoordinate = 100'000.0;  // canvas pixels either way
    static constexpr int MaxScreenPixels = 16'384;      // a side of the `screen` command
    // How much of its input an error line quotes at most.
    static constexpr std::size_t MaxQuotedBytes = 200;

    // Dumps go to `out`, error lines to `err`.
    ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err, ScriptOptions options = {});

    // Runs every command of the script; `source` names it in error lines. Returns the exit code.
    int Run(std::istream& script, const std::string& source);
    // One command line; false (with `error` set) when it is bad or cannot be carried out.
    bool Execute(const std::string& line, std::string& error);
    bool QuitRequested() const { return _quit; }
    // `text` as an error line may show it on a terminal: control characters written as \xNN
    // escapes, and cut after `limit` bytes.
    static std::string Printable(const std::string& text, std::size_t limit = MaxQuotedBytes);

    // The state a player would see, as one compact JSON line (no newline).
    std::string Dump() const;
    // The object a `tap NAME` aims at: the first visible match in drawing order, then any match.
    SceneObject* Find(const std::string& nameOrPath) const;

  private:
    void Wait(double seconds);
    bool Tap(const std::string& name, std::string& error);
    std::vector<SceneObject*> ObjectsInDrawOrder() const;
    // The game's components of an object with their authored fields, for the dump.
    nlohmann::ordered_json AuthoredComponents(const SceneObject& object) const;

    Engine& _engine;
    std::ostream& _out;
    std::ostream& _err;
    ScriptOptions _options;
    bool _quit = false;
};

}  // namespace engine
