// A layout from any bytes, with the game's components: the content check reports problems as
// lines, and a layout that passes it is built, woken and torn down, after the start scene's
// services as in the game.

#include <memory>
#include <string>
#include <vector>

#include "FuzzEngine.h"
#include "FuzzTarget.h"
#include "PlayLayout.h"
#include "engine/io/Json.h"

PD_FUZZ_TARGET(layout)(const std::uint8_t* data, std::size_t size) {
    std::optional<engine::Json> parsed =
        engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed) {
        return 0;
    }
    const auto layout = std::make_shared<const engine::Json>(std::move(*parsed));
    const auto made = MakeFuzzEngine();
    // A few frames: starts, updates and the loads the services ask for.
    PlayLayout(*made, layout, "scenes/fuzz.json", 3, 1.0f / 60.0f);
    return 0;
}
