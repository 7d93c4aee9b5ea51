/*
 * Turns treat kinds into their saved names and back; a value other than Cake is written as
 * "Candy".
 */
#include "save/TreatType.h"

std::string TreatTypeName(TreatType type) {
    return type == TreatType::Cake ? "Cake" : "Candy";
}

std::optional<TreatType> TreatTypeFromName(std::string_view name) {
    if (name == "Candy") {
        return TreatType::Candy;
    }
    if (name == "Cake") {
        return TreatType::Cake;
    }
    return std::nullopt;
}
