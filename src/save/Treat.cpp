/*
 * Converts a treat to and from its JSON line, with the kind written as its name.
 */
#include "save/Treat.h"

#include "save/JsonFields.h"

Treat::Treat(TreatType type, std::int32_t value) : Type(TreatTypeName(type)), Value(value) {}

void to_json(nlohmann::ordered_json& json, const Treat& treat) {
    json = nlohmann::ordered_json::object();
    json["Type"] = treat.Type;
    json["Value"] = treat.Value;
}

void from_json(const nlohmann::ordered_json& json, Treat& treat) {
    std::string name;
    // Read into a local first, so an unknown kind never reaches `Type`; the count is read either
    // way.
    if (JsonFields::Read(json, "Type", name) && TreatTypeFromName(name)) {
        treat.Type = name;
    }
    JsonFields::Read(json, "Value", treat.Value);
}
