#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace engine {

// Authored values from a layout's "fields" block, read by the scene builders that attach the
// game's components (addresses, picture references, numbers).
class Properties : public Component {
  public:
    nlohmann::ordered_json values = nlohmann::ordered_json::object();

    std::string Text(const std::string& key, const std::string& fallback = {}) const {
        const auto it = values.find(key);
        return it != values.end() && it->is_string() ? it->get<std::string>() : fallback;
    }
};

}  // namespace engine
