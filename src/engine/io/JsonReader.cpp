/*
 * Reads typed fields from a JSON object, giving the caller's fallback for a value that is absent
 * or of the wrong type and adding a line to a shared problem list instead of throwing. Absence
 * alone is silent unless Require asks for the field. Child and Items make readers for nested
 * objects that share the list and extend the path, so a message can name a place such as
 * menu.items[2].size. Readers hold pointers to the JSON value and the list, so both must outlive
 * them.
 */
#include "engine/io/JsonReader.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/io/Assets.h"

namespace engine {

namespace {

const Json& EmptyObject() {
    // Static, because the reader made by Child keeps a pointer to it after the call.
    static const Json empty = Json::object();
    return empty;
}

// Needs a hex digit, which ParseColour checks first. 'F' becomes 'f', and 'f' - 'a' + 10 gives 15.
unsigned HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    return static_cast<unsigned>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
}

}  // namespace

bool JsonReader::FitsFloat(const Json& value) {
    if (!value.is_number()) {
        return false;
    }
    const double number = value.get<double>();
    // Checked as a double, before narrowing: 1e39 is finite there but above the largest float,
    // about 3.4e38, so it is refused.
    return std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max();
}

JsonReader::JsonReader(const Json& object, std::string file, std::vector<std::string>& problems,
                       std::string where)
    : _object(&object), _file(std::move(file)), _problems(&problems), _where(std::move(where)) {}

// Also gives nullptr when the value read is not an object, so the getters fall back. A JSON null
// counts as found and then fails their type checks.
const Json* JsonReader::Find(const char* key) const {
    if (!_object->is_object()) {
        return nullptr;
    }
    const auto it = _object->find(key);
    return it == _object->end() ? nullptr : &*it;
}

std::string JsonReader::PathOf(const std::string& key) const {
    return _where.empty() ? key : _where + "." + key;
}

void JsonReader::Report(const std::string& key, const std::string& message) {
    _problems->push_back(_file + ": " + PathOf(key) + ": " + message);
}

void JsonReader::ReportHere(const std::string& message) {
    _problems->push_back(_file + ": " + (_where.empty() ? "" : _where + ": ") + message);
}

// Looks at presence only; a wrong type is left for the getter to report.
bool JsonReader::Require(const char* key) {
    if (Has(key)) {
        return true;
    }
    Report(key, "missing field");
    return false;
}

float JsonReader::Number(const char* key, float fallback) {
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_number()) {
        Report(key, "expected a number");
        return fallback;
    }
    if (!FitsFloat(*value)) {
        Report(key, "number out of range");
        return fallback;
    }
    return static_cast<float>(value->get<double>());
}

int JsonReader::Int(const char* key, int fallback) {
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    // Goes by how the number is stored, so 3.0 is refused like 3.5.
    if (!value->is_number_integer()) {
        Report(key, "expected a whole number");
        return fallback;
    }
    // Each storage type is compared in its own 64-bit form before narrowing. With a 32-bit int,
    // 3000000000 is above 2147483647 and is reported instead of being converted to a different
    // number.
    const bool fits = value->is_number_unsigned()
                          ? value->get<std::uint64_t>() <=
                                static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                value->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        Report(key, "whole number out of range");
        return fallback;
    }
    return value->get<int>();
}

bool JsonReader::Flag(const char* key, bool fallback) {
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        Report(key, "expected true or false");
        return fallback;
    }
    return value->get<bool>();
}

std::string JsonReader::Text(const char* key, const std::string& fallback) {
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_string()) {
        Report(key, "expected a string");
        return fallback;
    }
    return value->get<std::string>();
}

Vector2 JsonReader::Pair(const char* key, Vector2 fallback) {
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    // The size is tested before the elements, so a shorter list is never indexed past its end.
    if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() ||
        !(*value)[1].is_number()) {
        Report(key, "expected [x, y]");
        return fallback;
    }
    // One bad number rejects both, so the result never mixes a read value with half of the
    // fallback.
    if (!FitsFloat((*value)[0]) || !FitsFloat((*value)[1])) {
        Report(key, "number out of range");
        return fallback;
    }
    return {static_cast<float>((*value)[0].get<double>()),
            static_cast<float>((*value)[1].get<double>())};
}

Color JsonReader::Colour(const char* key, Color fallback) {
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    Color parsed;
    // The type test must come first, as get<std::string> throws on a value that is not a string.
    if (!value->is_string() || !ParseColour(value->get<std::string>(), parsed)) {
        Report(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return fallback;
    }
    return parsed;
}

// An unknown reference is reported but still returned, not replaced by an empty one. An absent or
// empty reference is not looked up.
std::string JsonReader::Asset(const char* key, const Assets& assets, const char* kind) {
    const std::string reference = Text(key, "");
    if (!reference.empty() && !assets.Exists(reference)) {
        Report(key, std::string("unknown ") + kind + " " + reference + assets.WhyNot(reference));
    }
    return reference;
}

// nullptr stands for both an absent field and one of the wrong type; only the second is reported.
const Json* JsonReader::Array(const char* key) {
    const Json* value = Find(key);
    if (value != nullptr && !value->is_array()) {
        Report(key, "expected a list");
        return nullptr;
    }
    return value;
}

const Json* JsonReader::Object(const char* key) {
    const Json* value = Find(key);
    if (value != nullptr && !value->is_object()) {
        Report(key, "expected an object");
        return nullptr;
    }
    return value;
}

JsonReader JsonReader::Child(const char* key) {
    const Json* value = Object(key);
    // An absent or mistyped child reads as an empty object, so callers can go on without a check
    // and get their fallbacks. The path is extended all the same, so a Require on the child names
    // the full place.
    return JsonReader(value != nullptr ? *value : EmptyObject(), _file, *_problems, PathOf(key));
}

std::vector<JsonReader> JsonReader::Items(const char* key) {
    std::vector<JsonReader> items;
    const Json* list = Array(key);
    if (list == nullptr) {
        return items;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = std::string(key) + "[" + std::to_string(i) + "]";
        // Such an entry is left out, so the result can be shorter than the list. The index in the
        // path is still the one in the list.
        if (!(*list)[i].is_object()) {
            Report(at, "expected an object");
            continue;
        }
        items.emplace_back((*list)[i], _file, *_problems, PathOf(at));
    }
    return items;
}

// Catches misspelt names, which the getters would silently treat as absent.
void JsonReader::OnlyFields(std::initializer_list<const char*> known) {
    if (!_object->is_object()) {
        return;
    }
    for (const auto& [key, value] : _object->items()) {
        bool listed = false;
        for (const char* name : known) {
            // `key` is a std::string, so this compares the text, not the pointers.
            listed = listed || key == name;
        }
        if (!listed) {
            Report(key, "unknown field");
        }
    }
}

bool JsonReader::ParseColour(const std::string& text, Color& out) {
    // Seven characters are '#' and three pairs of digits; nine add a pair for alpha. Testing the
    // size first also rules out empty text before text[0] is read.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    const auto channel = [&text](std::size_t at) {
        // "#ff8000" gives 255 / 255 = 1, then 8 * 16 + 0 = 128 and 128 / 255, about 0.502, then 0.
        return static_cast<float>(HexDigit(text[at]) * 16 + HexDigit(text[at + 1])) / 255.0f;
    };
    // `out` is set only here, after every check, so a refused text leaves it unchanged. Without an
    // alpha pair the colour is opaque.
    out = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    return true;
}

}  // namespace engine
