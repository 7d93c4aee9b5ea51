/*
 * Writes the three parts under their own keys and reads each back into the part the record already
 * holds. A part that is not an object still goes to its own from_json, whose lookups find nothing
 * and change nothing.
 */
#include "save/Progress.h"

#include "save/JsonFields.h"

void to_json(nlohmann::ordered_json& json, const Progress& progress) {
    json = nlohmann::ordered_json::object();
    json["Session"] = progress.Session;
    json["Shop"] = progress.Shop;
    json["Tutor"] = progress.Tutor;
}

void from_json(const nlohmann::ordered_json& json, Progress& progress) {
    if (const auto* session = JsonFields::Find(json, "Session")) {
        from_json(*session, progress.Session);
    }
    if (const auto* shop = JsonFields::Find(json, "Shop")) {
        from_json(*shop, progress.Shop);
    }
    if (const auto* tutor = JsonFields::Find(json, "Tutor")) {
        from_json(*tutor, progress.Tutor);
    }
}
