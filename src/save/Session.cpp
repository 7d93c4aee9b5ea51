/*
 * Sets up, repairs and converts the saved state of a run. Reading is tolerant and does not check
 * ranges: from_json takes a number as stored, and BringIntoRun is what pulls the night, the
 * scanner charges and the treat counts back into bounds. Gold and DropoutsGuest are not bounded
 * there.
 */
#include "save/Session.h"

#include <algorithm>

#include "save/JsonFields.h"

Session::Session()
    : Treats{Treat(TreatType::Candy, FreshTreatCount), Treat(TreatType::Cake, FreshTreatCount)} {}

std::vector<std::string> Session::BringIntoRun(std::int32_t nights) {
    std::vector<std::string> lines;
    // At least 0, so the range stays valid even for a run of no nights. With 5 nights `last` is 4,
    // and a saved night of 7 becomes 4.
    const std::int32_t last = std::max(0, nights - 1);
    if (CurrentNight < 0 || CurrentNight > last) {
        const std::int32_t night = std::clamp(CurrentNight, 0, last);
        lines.push_back("saved CurrentNight " + std::to_string(CurrentNight) +
                        " is outside the run (0 to " + std::to_string(last) + "); taken as " +
                        std::to_string(night));
        CurrentNight = night;
    }
    if (ScannerValue < 0) {
        // The line is built before the value is replaced, so it shows the number that was stored.
        lines.push_back("saved ScannerValue " + std::to_string(ScannerValue) +
                        " is below 0; taken as 0");
        ScannerValue = 0;
    } else if (ScannerValue > MaxScannerValue) {
        lines.push_back("saved ScannerValue " + std::to_string(ScannerValue) + " is above " +
                        std::to_string(MaxScannerValue) + "; taken as " +
                        std::to_string(MaxScannerValue));
        ScannerValue = MaxScannerValue;
    }
    for (Treat& treat : Treats) {
        if (treat.Value < 0) {
            lines.push_back("saved " + treat.Type + " count " + std::to_string(treat.Value) +
                            " is below 0; taken as 0");
            treat.Value = 0;
        } else if (treat.Value > MaxTreatCount) {
            lines.push_back("saved " + treat.Type + " count " + std::to_string(treat.Value) +
                            " is above " + std::to_string(MaxTreatCount) + "; taken as " +
                            std::to_string(MaxTreatCount));
            treat.Value = MaxTreatCount;
        }
    }
    return lines;
}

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
        // An array replaces the fresh stock as a whole, so an empty one leaves no treats; without
        // an array the fresh stock stays.
        session.Treats.clear();
        for (const auto& line : *treats) {
            std::string name;
            JsonFields::Read(line, "Type", name);
            if (const auto type = TreatTypeFromName(name)) {
                // The count starts at 3 and stays so when the line has none. Repeated kinds are
                // kept as separate entries.
                Treat treat(*type, Session::FreshTreatCount);
                from_json(line, treat);
                session.Treats.push_back(treat);
            }
        }
    }
    JsonFields::Read(json, "DropoutsGuest", session.DropoutsGuest);
}
