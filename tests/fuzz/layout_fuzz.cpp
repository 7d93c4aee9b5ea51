// A layout from any bytes, with the game's components: the content check reports problems as
// lines, and a layout that passes it is built, woken and torn down, after the start scene's
// services as in the game.

#include <memory>
#include <string>
#include <vector>

#include "BuildLayout.h"
#include "FuzzEngine.h"
#include "FuzzTarget.h"
#include "engine/io/Json.h"
#include "engine/scene/LayoutLoader.h"

PD_FUZZ_TARGET(layout)(const std::uint8_t* data, std::size_t size) {
    std::optional<engine::Json> parsed =
        engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed) {
        return 0;
    }
    const auto layout = std::make_shared<const engine::Json>(std::move(*parsed));
    const auto made = MakeFuzzEngine();
    engine::Engine& e = *made;
    std::vector<std::string> problems, warnings;
    engine::LayoutLoader(e.Content(), e.Components(), "scenes/fuzz.json")
        .Check(layout, problems, warnings);
    if (!problems.empty()) {
        return 0;
    }
    const auto start = engine::ParseJson(e.Content().ReadText(GameScenes::StartScene).value_or(""));
    PD_FUZZ_EXPECT(start && BuildLayout(e, std::make_shared<const engine::Json>(*start),
                                        GameScenes::StartScene)
                                .empty());
    // What passed the check builds without a problem.
    PD_FUZZ_EXPECT(BuildLayout(e, layout, "scenes/fuzz.json").empty());
    // A few frames: starts, updates and the loads the services ask for; the engine's end tears
    // every scene down.
    for (int frame = 0; frame < 3; ++frame) {
        e.Frame(1.0f / 60.0f);
    }
    return 0;
}
