#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "save/TreatType.h"

// One line of the saved treat stock: the kind, stored by its name, and how many the player holds.
class Treat {
  public:
    Treat(TreatType type, std::int32_t value);

    std::string Type;
    std::int32_t Value = 0;

    bool operator==(const Treat&) const = default;
};

void to_json(nlohmann::ordered_json& json, const Treat& treat);
// Reads the count, and the kind only when it names a treat, so `Type` stays "Candy" or "Cake".
void from_json(const nlohmann::ordered_json& json, Treat& treat);
