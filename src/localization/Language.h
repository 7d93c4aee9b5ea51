#pragma once

#include <optional>
#include <string>
#include <string_view>

// The system languages the game knows, by their fixed numeric values.
enum class Language : int {
    Chinese = 6,
    English = 10,
    French = 14,
    German = 15,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Portuguese = 28,
    Russian = 30,
    Spanish = 34,
    Turkish = 37,
    Unknown = 43,
};
