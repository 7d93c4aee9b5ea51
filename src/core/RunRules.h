#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Run.h"
#include "save/TreatType.h"

// The rules that change the run's record: the door's verdicts, purchases, the bullies' take and
// the end of a night. Each is a small function over the record, played without a scene.
class RunRules {
  public:
    // What a verdict on the guest leaving the door comes to.
    enum class Verdict {
        Invited,          // a true guest let in with what it asked for: the reward
        MissingTreat,     // a true guest let in without a treat it asked for: the forfeit
        BanishedGuest,    // a true guest sent away: the forfeit
        BanishedEnemy,    // a false guest sent away: the reward
        FalseGuestLetIn,  // a false guest let in: the game is over
    };

    // The verdict on a guest (`isTrue`) let in (`isParty`) or sent away, that asked for
    // `wanted` and was given `given`.
    static Verdict Judge(bool isTrue, bool isParty, const std::vector<TreatType>& wanted,
                         const std::vector<TreatType>& given);
    // The first treat asked for and not given; none when every one was.
    static std::optional<TreatType> MissingTreat(const std::vector<TreatType>& wanted,
                                                 const std::vector<TreatType>& given);
    // A sum of money or of nights: one past either end of 32 bits stays at that end, so that no
    // stored or earned number makes it wrap round to the other end.
    static std::int32_t Sum(std::int64_t a, std::int64_t b);
    // `value` held to 32 bits: past either end it is that end.
    static std::int32_t Saturated(std::int64_t value);
    // Adds one treat to a stack: false, and nothing changes, when it holds Session::MaxTreatCount.
    static bool AddTreat(Run& run, TreatType kind);
    // Adds one scanner charge: false, and nothing changes, at Session::MaxScannerValue.
    static bool AddCharge(Run& run);

    // The verdict's money and its line of the tally.
    static void Apply(Run& run, Verdict verdict, std::int32_t reward, std::int32_t forfeit);
    // A treat taken from its stack to hand over: one less in stock. False, and nothing changes,
    // when the stack is empty.
    static bool TakeTreat(Run& run, TreatType kind);
    // A purchase: the price leaves the money. False, and nothing changes, when the money cannot
    // pay it.
    static bool Pay(Run& run, std::int32_t price);
    // What the bullies take at the end of the night `night` (0 the first), held to 32 bits.
    static std::int32_t BullyDemand(std::int32_t night, std::int32_t bullyMoney);
    // The bullies take their demand; true when the money is then below nothing.
    static bool TakeBullies(Run& run, std::int32_t bullyMoney);
    // Whether the run's night is its last of `nights`.
    static bool IsLastNight(const Run& run, std::int32_t nights);
    // The clock runs `delta` seconds; false once no time was left to run.
    static bool Tick(Run& run, float delta);
};
