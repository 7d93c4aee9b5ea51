#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The two kinds of treat; their names are also the keys of the saved treat stock.
enum class TreatType : std::int32_t {
    Candy = 0,
    Cake = 1,
};

// How many kinds of treat there are: the most one guest can ask for.
inline constexpr int TreatTypeCount = 2;

// "Candy" or "Cake".
std::string TreatTypeName(TreatType type);
// The kind named exactly "Candy" or "Cake"; nothing for any other text.
std::optional<TreatType> TreatTypeFromName(std::string_view name);
