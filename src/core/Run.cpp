/*
 * Copies the run's record from and to the saved session. The two directions differ: reading takes
 * in the treat stock, writing leaves it alone, and neither touches TimeLeft or Tally.
 */
#include "core/Run.h"

#include <algorithm>
#include <optional>

#include "save/Session.h"

void Run::ReadFrom(const Session& session) {
    Money = session.Gold;
    Night = session.CurrentNight;
    ScannerCharges = session.ScannerValue;
    Handled = session.DropoutsGuest;
    // Saved treats are matched by name, not by position; of two with the same name the first
    // counts.
    for (std::size_t kind = 0; kind < Treats.size(); ++kind) {
        const std::string name = TreatTypeName(static_cast<TreatType>(kind));
        const auto saved = std::find_if(session.Treats.begin(), session.Treats.end(),
                                        [&name](const Treat& t) { return t.Type == name; });
        if (saved != session.Treats.end()) {
            Treats[kind] = saved->Value;
        }
    }
}

void Run::WriteTo(Session& session) const {
    session.Gold = Money;
    session.CurrentNight = Night;
    session.ScannerValue = ScannerCharges;
    session.DropoutsGuest.clear();
    // Handled guests 4, 7, 4 are saved as 4, 7.
    for (const std::int32_t id : Handled) {
        if (std::find(session.DropoutsGuest.begin(), session.DropoutsGuest.end(), id) ==
            session.DropoutsGuest.end()) {
            session.DropoutsGuest.push_back(id);
        }
    }
}
