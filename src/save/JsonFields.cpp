/*
 * Reads single fields out of parsed JSON, whatever shape it has. Each Read looks the key up
 * through Find, checks the type and assigns the target only when both succeed; the returned bool
 * says whether it did. Both integer readers share the range check in ToInt32.
 */
#include "save/JsonFields.h"

#include <limits>

const nlohmann::ordered_json* JsonFields::Find(const nlohmann::ordered_json& object,
                                               const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(key);
    // The pointer leads into `object` itself, so it must not outlive it. A key holding JSON null
    // still gives a pointer, which the type checks of the readers then turn down.
    return it == object.end() ? nullptr : &*it;
}

std::optional<std::int32_t> JsonFields::ToInt32(const nlohmann::ordered_json& value) {
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    // is_number_integer is true for unsigned values too, so this test has to come first. Comparing
    // as 64-bit unsigned keeps a large value from wrapping: 3000000000 is above 2147483647 and
    // gives nothing.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(max)
                   ? std::optional<std::int32_t>(static_cast<std::int32_t>(number))
                   : std::nullopt;
    }
    // Negative numbers from parsed text arrive here: -2147483648 passes, -2147483649 does not. A
    // number written as 5.0 is a float and falls through to nothing.
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= min && number <= max
                   ? std::optional<std::int32_t>(static_cast<std::int32_t>(number))
                   : std::nullopt;
    }
    return std::nullopt;
}

bool JsonFields::Read(const nlohmann::ordered_json& object, const char* key, std::int32_t& value) {
    const auto* field = Find(object, key);
    const auto number = field != nullptr ? ToInt32(*field) : std::nullopt;
    if (!number) {
        return false;
    }
    value = *number;
    return true;
}

bool JsonFields::Read(const nlohmann::ordered_json& object, const char* key, bool& value) {
    const auto* field = Find(object, key);
    if (field == nullptr || !field->is_boolean()) {
        return false;
    }
    value = field->get<bool>();
    return true;
}

bool JsonFields::Read(const nlohmann::ordered_json& object, const char* key, std::string& value) {
    const auto* field = Find(object, key);
    if (field == nullptr || !field->is_string()) {
        return false;
    }
    value = field->get<std::string>();
    return true;
}

bool JsonFields::Read(const nlohmann::ordered_json& object, const char* key,
                      std::vector<std::int32_t>& value) {
    const auto* field = Find(object, key);
    if (field == nullptr || !field->is_array()) {
        return false;
    }
    // Cleared only once the field is known to be an array, so a wrong type keeps the old list. [1,
    // "x", 2.5, 7] gives 1 and 7; an empty array empties the list.
    value.clear();
    for (const auto& element : *field) {
        if (const auto number = ToInt32(element)) {
            value.push_back(*number);
        }
    }
    return true;
}
