/*
 * Judges a guest at the door and applies the money, stock and clock changes to the run's record.
 * Judge only decides; Apply then books the verdict. Money is computed in 64 bits and clamped on
 * the way back, and the functions that can refuse return false before changing anything.
 */
#include "core/RunRules.h"

#include <algorithm>
#include <limits>

#include "save/Session.h"

RunRules::Verdict RunRules::Judge(bool isTrue, bool isParty, const std::vector<TreatType>& wanted,
                                  const std::vector<TreatType>& given) {
    // Treats matter only for a true guest let in.
    if (!isTrue) {
        return isParty ? Verdict::FalseGuestLetIn : Verdict::BanishedEnemy;
    }
    if (!isParty) {
        return Verdict::BanishedGuest;
    }
    return MissingTreat(wanted, given) ? Verdict::MissingTreat : Verdict::Invited;
}

// Compares kinds, not amounts: one treat satisfies two requests for the same kind.
std::optional<TreatType> RunRules::MissingTreat(const std::vector<TreatType>& wanted,
                                                const std::vector<TreatType>& given) {
    const auto missing = std::find_if(wanted.begin(), wanted.end(), [&given](TreatType kind) {
        return std::find(given.begin(), given.end(), kind) == given.end();
    });
    return missing != wanted.end() ? std::optional<TreatType>(*missing) : std::nullopt;
}

// The 64-bit parameters let two 32-bit values add without overflow before the clamp: 2147483647 +
// 1 stays 2147483647.
std::int32_t RunRules::Sum(std::int64_t a, std::int64_t b) {
    return Saturated(a + b);
}

std::int32_t RunRules::Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

bool RunRules::AddTreat(Run& run, TreatType kind) {
    std::int32_t& stock = run.Stock(kind);
    if (stock >= Session::MaxTreatCount) {
        return false;
    }
    stock += 1;
    return true;
}

bool RunRules::AddCharge(Run& run) {
    if (run.ScannerCharges >= Session::MaxScannerValue) {
        return false;
    }
    run.ScannerCharges += 1;
    return true;
}

void RunRules::Apply(Run& run, Verdict verdict, std::int32_t reward, std::int32_t forfeit) {
    switch (verdict) {
        case Verdict::Invited:
            run.Money = Sum(run.Money, reward);
            run.Tally.InvitedGuests += 1;
            break;
        case Verdict::MissingTreat:
            // Widened before the minus sign, because negating the lowest 32-bit value would
            // overflow. The money may go below zero.
            run.Money = Sum(run.Money, -std::int64_t{forfeit});
            run.Tally.UneatenTreats += 1;
            break;
        case Verdict::BanishedGuest:
            run.Money = Sum(run.Money, -std::int64_t{forfeit});
            run.Tally.BanishedGuests += 1;
            break;
        case Verdict::BanishedEnemy:
            run.Money = Sum(run.Money, reward);
            run.Tally.BanishedEnemies += 1;
            break;
        case Verdict::FalseGuestLetIn:
            break;  // no money changes hands: the night stops
    }
}

bool RunRules::TakeTreat(Run& run, TreatType kind) {
    std::int32_t& stock = run.Stock(kind);
    if (stock <= 0) {
        return false;
    }
    stock -= 1;
    return true;
}

bool RunRules::Pay(Run& run, std::int32_t price) {
    // A price equal to the money is accepted and leaves 0.
    const std::int64_t left = std::int64_t{run.Money} - price;
    if (left < 0) {
        return false;
    }
    run.Money = Saturated(left);
    return true;
}

// Nights count from 0, so a bullyMoney of 10 asks 10 on the first night and 30 on the third.
std::int32_t RunRules::BullyDemand(std::int32_t night, std::int32_t bullyMoney) {
    return Saturated(std::int64_t{bullyMoney} * (std::int64_t{night} + 1));
}

// Unlike Pay, this takes the demand even when the money falls short: 15 less 20 leaves -5 and
// returns true, while exactly 0 returns false.
bool RunRules::TakeBullies(Run& run, std::int32_t bullyMoney) {
    run.Money = Sum(run.Money, -std::int64_t{BullyDemand(run.Night, bullyMoney)});
    return run.Money < 0;
}

bool RunRules::IsLastNight(const Run& run, std::int32_t nights) {
    // Of 5 nights the last is number 4.
    return run.Night >= std::int64_t{nights} - 1;
}

// The tick that uses up the time still returns true and may leave TimeLeft negative; the next one
// returns false.
bool RunRules::Tick(Run& run, float delta) {
    if (run.TimeLeft <= 0.0f) {
        return false;
    }
    run.TimeLeft -= delta;
    return true;
}
