#pragma once

#include <cstdint>

// The tally of one night's outcomes, shown by the night results panel.
class Statistics {
  public:
    std::int32_t InvitedGuests = 0;
    std::int32_t BanishedGuests = 0;
    std::int32_t BanishedEnemies = 0;
    std::int32_t UneatenTreats = 0;
    std::int32_t EatenTreats = 0;
    std::int32_t BulliesTook = 0;  // the bullies' take at the night's end
    std::int32_t StartMoney = 0;
    std::int32_t EndMoney = 0;

    bool operator==(const Statistics&) const = default;
};
