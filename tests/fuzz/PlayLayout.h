#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BuildLayout.h"
#include "FuzzTarget.h"
#include "engine/Engine.h"
#include "engine/io/Json.h"
#include "engine/scene/LayoutLoader.h"
#include "scenes/GameScenes.h"

// A layout that passes the content check is built after the start scene's services, as in the
// game, then played for `frames` frames of `step` seconds; the engine's end tears it down. What
// passed the check must build without a problem. Nothing happens to a layout that fails it.
inline void PlayLayout(engine::Engine& e, const std::shared_ptr<const engine::Json>& layout,
                       const std::string& file, int frames, float step) {
    std::vector<std::string> problems, warnings;
    engine::LayoutLoader(e.Content(), e.Components(), file).Check(layout, problems, warnings);
    if (!problems.empty()) {
        return;
    }
    const auto start = engine::ParseJson(e.Content().ReadText(GameScenes::StartScene).value_or(""));
    PD_FUZZ_EXPECT(start && BuildLayout(e, std::make_shared<const engine::Json>(*start),
                                        GameScenes::StartScene)
                                .empty());
    PD_FUZZ_EXPECT(BuildLayout(e, layout, file).empty());
    for (int frame = 0; frame < frames; ++frame) {
        e.Frame(step);
    }
}
