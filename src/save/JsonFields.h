#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Tolerant reads of one field of a JSON object: a field that is missing or of another type
// leaves the target as it was, so a record keeps its fresh value there.
class JsonFields {
  public:
    // The field's value, or null when `object` is not an object or lacks the key.
    static const nlohmann::ordered_json* Find(const nlohmann::ordered_json& object,
                                              const char* key);
    // An integer that fits in 32 bits; nothing for any other value (fractions included).
    static std::optional<std::int32_t> ToInt32(const nlohmann::ordered_json& value);

    static bool Read(const nlohmann::ordered_json& object, const char* key, std::int32_t& value);
    static bool Read(const nlohmann::ordered_json& object, const char* key, bool& value);
    static bool Read(const nlohmann::ordered_json& object, const char* key, std::string& value);
    // An array replaces the list; its elements that are not 32-bit integers are left out.
    static bool Read(const nlohmann::ordered_json& object, const char* key,
                     std::vector<std::int32_t>& value);
};
