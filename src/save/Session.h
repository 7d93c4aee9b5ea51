#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "save/Treat.h"

// The saved state of the current run: money, night, scanner charges, treats and handled guests.
class Session {
  public:
    // What a new run starts with; the session settings' start values are held to these.
    static constexpr std::int32_t FreshGold = 10;
    static constexpr std::int32_t FreshScannerValue = 3;
    static constexpr std::int32_t FreshTreatCount = 3;
    // The most a stack of one kind, and the scanner, may hold: a purchase or a reward past it
    // gives nothing, and a stored count above it is taken as it.
    static constexpr std::int32_t MaxTreatCount = 99;
    static constexpr std::int32_t MaxScannerValue = 99;

    Session();

    std::int32_t Gold = FreshGold;
    std::int32_t CurrentNight = 0;
    std::int32_t ScannerValue = FreshScannerValue;
    std::vector<Treat> Treats;
    std::vector<std::int32_t> DropoutsGuest;

    // Brings a record from outside a run of `nights` nights into it: the night into 0 to
    // `nights` - 1, scanner charges into 0 to MaxScannerValue and treat counts into 0 to
    // MaxTreatCount. One line for each value it changes; a record already inside the run is left
    // exactly as it is.
    std::vector<std::string> BringIntoRun(std::int32_t nights);

    bool operator==(const Session&) const = default;
};

void to_json(nlohmann::ordered_json& json, const Session& session);
// A stored treat line keeps its place only when it names a treat; a line without a count gets
// the fresh count of its kind.
void from_json(const nlohmann::ordered_json& json, Session& session);
