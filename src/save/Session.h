#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "save/Treat.h"

// The saved state of the current run: money, night, scanner charges, treats and handled guests.
class Session {
  public:
    Session();

    std::int32_t Gold = 10;
    std::int32_t CurrentNight = 0;
    std::int32_t ScannerValue = 3;
    std::vector<Treat> Treats;
    std::vector<std::int32_t> DropoutsGuest;

    bool operator==(const Session&) const = default;
};

void to_json(nlohmann::ordered_json& json, const Session& session);
// A stored treat line keeps its place only when it names a treat; a line without a count gets
// the fresh count of its kind.
void from_json(const nlohmann::ordered_json& json, Session& session);
