#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/io/Json.h"
#include "engine/scene/LayoutLoader.h"

// Builds a layout into the scene kept across loads in one build batch, as a scene load does, so
// that every component wakes with its references filled; the problem lines of the build.
inline std::vector<std::string> BuildLayout(engine::Engine& e,
                                            const std::shared_ptr<const engine::Json>& layout,
                                            const std::string& file = "test.json") {
    std::vector<std::string> problems, warnings;
    e.BeginBuild();
    engine::LayoutLoader(e.Content(), e.Components(), file)
        .Build(e.Scenes().Persistent(), layout, problems, warnings);
    e.EndBuild();
    return problems;
}
