#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// JSON values whose objects keep their keys in the order they were declared, so that the
// compact text of a record is its documented saved form byte for byte.
using Json = nlohmann::ordered_json;

// Parses without throwing: nothing for text that is not one JSON value; `error` (when given)
// then says what is wrong and where.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// The text of a value: compact when indent is negative, otherwise indented by that many spaces.
// Invalid UTF-8 inside strings becomes U+FFFD rather than an exception.
std::string DumpJson(const Json& value, int indent = -1);

}  // namespace engine
