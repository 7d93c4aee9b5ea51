/*
 * Stores the tutorial flag under "IsPassed"; a missing or non-boolean value leaves the flag as it
 * was.
 */
#include "save/Tutor.h"

#include "save/JsonFields.h"

void to_json(nlohmann::ordered_json& json, const Tutor& tutor) {
    json = nlohmann::ordered_json::object();
    json["IsPassed"] = tutor.IsPassed;
}

void from_json(const nlohmann::ordered_json& json, Tutor& tutor) {
    JsonFields::Read(json, "IsPassed", tutor.IsPassed);
}
