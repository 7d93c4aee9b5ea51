#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// JSON values whose objects keep their keys in the order they were declared, so that the
// compact text of a record is its documented saved form byte for byte.
using Json = nlohmann::ordered_json;

// How many arrays and objects JSON text may open within each other. Deeper text is refused before
// it is parsed, so that nothing which walks a value (a copy, a dump, a comparison) recurses
// further; our deepest file nests 16 levels, a layout of 64 nested objects about 130.
inline constexpr int MaxJsonDepth = 256;

// Parses without throwing: nothing for text that is not one JSON value, or that nests deeper than
// MaxJsonDepth; `error` (when given) then says what is wrong and where.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Whether `text` opens more than `limit` arrays or objects within each other, brackets inside
// strings not counted. One pass without recursion, over any text, valid JSON or not.
bool NestsDeeperThan(std::string_view text, int limit);

// The text of a value: compact when indent is negative, otherwise indented by that many spaces.
// Invalid UTF-8 inside strings becomes U+FFFD rather than an exception.
std::string DumpJson(const Json& value, int indent = -1);

}  // namespace engine
