#pragma once

#include <nlohmann/json.hpp>

#include "save/Session.h"
#include "save/Shop.h"
#include "save/Tutor.h"

// Everything that survives between launches, saved as one JSON record.
class Progress {
  public:
    ::Session Session;
    ::Shop Shop;
    ::Tutor Tutor;

    bool operator==(const Progress&) const = default;
};

void to_json(nlohmann::ordered_json& json, const Progress& progress);
// Missing or mistyped parts keep their fresh values, field by field.
void from_json(const nlohmann::ordered_json& json, Progress& progress);
