#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/Statistics.h"
#include "save/TreatType.h"

class Session;

// The night's state in one place: money, time left, treat stock, scanner charges, the night's
// tally, the night and the guests handled. The wallet, the timer, the treat stacks and the
// scanner show it and ask it to change; a save is this record mapped onto the saved session.
class Run {
  public:
    // The values before anything is read in: those a lone instrument starts with.
    std::int32_t Money = 0;
    float TimeLeft = 0.0f;
    std::array<std::int32_t, TreatTypeCount> Treats{3, 3};
    std::int32_t ScannerCharges = 1;
    Statistics Tally;
    std::int32_t Night = 0;
    // The guests handled since the pool was last filled with every guest, in order.
    std::vector<std::int32_t> Handled;

    std::int32_t& Stock(TreatType kind) { return Treats[static_cast<std::size_t>(kind)]; }
    std::int32_t Stock(TreatType kind) const { return Treats[static_cast<std::size_t>(kind)]; }

    // Fills the record from a saved session: money, night, charges, the stock of every saved
    // kind and the handled guests. A kind the session does not name keeps its count.
    void ReadFrom(const Session& session);
    // Writes money, night and charges into the session, and the handled guests, each once (a
    // pool that ran dry and was filled again has forgotten the earlier ones). The treat lines
    // are written by whoever knows which stacks the night has.
    void WriteTo(Session& session) const;

    bool operator==(const Run&) const = default;
};
