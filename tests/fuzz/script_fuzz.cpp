// The script reader from any bytes, over a small menu: a bad line stops the script with one error
// line that quotes at most a bounded, printable part of the input, and nothing crashes.
//
// Scripts that would wait for long are skipped: a day of waiting is a valid script, but it only
// runs frames, and libFuzzer would call it a hang.

#include <cstdlib>
#include <sstream>
#include <string>

#include "FuzzEngine.h"
#include "FuzzTarget.h"
#include "engine/platform/headless/ScriptRunner.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"

namespace {

constexpr double MaxFramesPerInput = 2000.0;
constexpr double Step = 1.0 / 60.0;

// The frames `text` may ask for at most, reading `wait` and `frames` lines loosely.
double FramesAskedFor(const std::string& text) {
    double frames = 0.0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string command, argument;
        words >> command >> argument;
        const double value = std::strtod(argument.c_str(), nullptr);
        if (!(value >= 0.0)) {
            continue;
        }
        if (command == "wait") {
            frames += value / Step + 1.0;
        } else if (command == "frames") {
            frames += value;
        }
    }
    return frames;
}

engine::SceneObject& AddButton(engine::SceneObject& parent, const std::string& name, float y) {
    engine::SceneObject& object = parent.CreateChild(name);
    object.GetRect().anchoredPosition = {0.0f, y};
    object.GetRect().size = {400.0f, 120.0f};
    object.AddComponent<engine::ImageView>().picture = "pictures/button.png";
    object.AddComponent<engine::Button>();
    return object;
}

}  // namespace

PD_FUZZ_TARGET(script)(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (FramesAskedFor(text) > MaxFramesPerInput) {
        return 0;
    }
    const auto made = MakeFuzzEngine(false);
    engine::Engine& e = *made;
    engine::SceneObject& canvas = e.Scenes().Persistent().CreateObject("Canvas");
    canvas.GetRect().size = engine::Rect::CanvasSize;
    engine::SceneObject& play = AddButton(canvas, "Play", 0.0f);
    play.CreateChild("Label").AddComponent<engine::TextLabel>().SetText("Play");
    AddButton(canvas, "Hidden", -300.0f).SetActive(false);
    engine::SceneObject& panel = canvas.CreateChild("Panel");
    panel.AddComponent<engine::FadeGroup>().alpha = 0.0f;
    AddButton(panel, "Ghost", 600.0f);
    int clicks = 0;
    play.GetComponent<engine::Button>()->onClick.Subscribe([&clicks] { ++clicks; });

    std::ostringstream out, err;
    engine::ScriptRunner runner(e, out, err);
    std::istringstream script(text);
    const int code = runner.Run(script, "fuzz.pd");
    PD_FUZZ_EXPECT(code == engine::ScriptRunner::Success ||
                   code == engine::ScriptRunner::ScriptError);
    // A failed script says one line, bounded however long its input was.
    const std::string said = err.str();
    if (code == engine::ScriptRunner::ScriptError) {
        PD_FUZZ_EXPECT(!said.empty() && said.find('\n') == said.size() - 1);
        PD_FUZZ_EXPECT(said.size() < 8 * engine::ScriptRunner::MaxQuotedBytes + 200);
    } else {
        PD_FUZZ_EXPECT(said.empty());
    }
    return 0;
}
