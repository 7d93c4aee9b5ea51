#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/io/Json.h"
#include "engine/ui/Vector.h"
#include "save/Vector3Data.h"

// Conversions of saved records to and from their JSON text, of seconds to clock texts and of
// vectors to plain data.
class DataExtentions {
  public:
    // A new record read from a JSON object text; nothing when the text is not a JSON object or
    // nests deeper than engine::MaxJsonDepth (refused before it is parsed, so that no copy of it
    // recurses that deep). Fields the text lacks, or holds with another type, keep the record's
    // fresh values.
    template <class T>
    static std::optional<T> ToDeserialized(const std::string& json) {
        const std::optional<engine::Json> value = engine::ParseJson(json);
        if (!value || !value->is_object()) {
            return std::nullopt;
        }
        T record;
        from_json(*value, record);
        return record;
    }

    // The compact JSON text of a record, keys in declaration order.
    template <class T>
    static std::string ToJson(const T& record) {
        const nlohmann::ordered_json value = record;
        return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

    // "hh:mm:ss": the hours of the day, minutes and whole seconds of a duration, two digits each.
    static std::string ToTime(double seconds);
    // "mm:ss": the minutes and whole seconds of a duration, two digits each.
    static std::string ToTimeShort(double seconds);

    static Vector3Data ToVector3Data(const engine::Vector3& vector);
    static engine::Vector3 ToVector3(const Vector3Data& data);
};
