#pragma once

#include <filesystem>

#include "engine/Engine.h"

// Engine options for tests: the log keeps its lines in memory without echoing them to stderr,
// and content comes from `contentRoot`.
inline engine::EngineOptions QuietOptions(std::filesystem::path contentRoot = ".") {
    engine::EngineOptions options;
    options.contentRoot = std::move(contentRoot);
    options.logToStderr = false;
    return options;
}
