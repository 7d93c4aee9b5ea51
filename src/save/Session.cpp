#include "save/Session.h"

#include "save/JsonFields.h"

Session::Session()
    : Treats{Treat(TreatType::Candy, FreshTreatCount), Treat(TreatType::Cake, FreshTreatCount)} {}

void to_json(nlohmann::ordered_json& json, const Session& session) {
    json = nlohmann::ordered_json::object();
    json["Gold"] = session.Gold;
    json["CurrentNight"] = session.CurrentNight;
    json["ScannerValue"] = session.ScannerValue;
    json["Treats"] = session.Treats;
    json["DropoutsGuest"] = session.DropoutsGuest;
}

void from_json(const nlohmann::ordered_json& json, Session& session) {
    JsonFields::Read(json, "Gold", session.Gold);
    JsonFields::Read(json, "CurrentNight", session.CurrentNight);
    JsonFields::Read(json, "ScannerValue", session.ScannerValue);
    if (const auto* treats = JsonFields::Find(json, "Treats"); treats && treats->is_array()) {
        session.Treats.clear();
        for (const auto& line : *treats) {
            std::string name;
            JsonFields::Read(line, "Type", name);
            if (const auto type = TreatTypeFromName(name)) {
                Treat treat(*type, Session::FreshTreatCount);
                from_json(line, treat);
                session.Treats.push_back(treat);
            }
        }
    }
    JsonFields::Read(json, "DropoutsGuest", session.DropoutsGuest);
}
