/*
 * Holds the tutorial flag and declares the conversions that nlohmann::json finds by
 * argument-dependent lookup.
 */
#pragma once

#include <nlohmann/json.hpp>

// The saved tutorial state.
class Tutor {
  public:
    bool IsPassed = false;

    bool operator==(const Tutor&) const = default;
};

void to_json(nlohmann::ordered_json& json, const Tutor& tutor);
void from_json(const nlohmann::ordered_json& json, Tutor& tutor);
