#include "core/RunRules.h"

#include <algorithm>

RunRules::Verdict RunRules::Judge(bool isTrue, bool isParty, const std::vector<TreatType>& wanted,
                                  const std::vector<TreatType>& given) {
    if (!isTrue) {
        return isParty ? Verdict::FalseGuestLetIn : Verdict::BanishedEnemy;
    }
    if (!isParty) {
        return Verdict::BanishedGuest;
    }
    return MissingTreat(wanted, given) ? Verdict::MissingTreat : Verdict::Invited;
}

std::optional<TreatType> RunRules::MissingTreat(const std::vector<TreatType>& wanted,
                                                const std::vector<TreatType>& given) {
    const auto missing = std::find_if(wanted.begin(), wanted.end(), [&given](TreatType kind) {
        return std::find(given.begin(), given.end(), kind) == given.end();
    });
    return missing != wanted.end() ? std::optional<TreatType>(*missing) : std::nullopt;
}

void RunRules::Apply(Run& run, Verdict verdict, std::int32_t reward, std::int32_t forfeit) {
    switch (verdict) {
        case Verdict::Invited:
            run.Money += reward;
            run.Tally.InvitedGuests += 1;
            break;
        case Verdict::MissingTreat:
            run.Money -= forfeit;
            run.Tally.UneatenTreats += 1;
            break;
        case Verdict::BanishedGuest:
            run.Money -= forfeit;
            run.Tally.BanishedGuests += 1;
            break;
        case Verdict::BanishedEnemy:
            run.Money += reward;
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
    if (run.Money - price < 0) {
        return false;
    }
    run.Money -= price;
    return true;
}

std::int32_t RunRules::BullyDemand(std::int32_t night, std::int32_t bullyMoney) {
    return bullyMoney * (night + 1);
}

bool RunRules::TakeBullies(Run& run, std::int32_t bullyMoney) {
    run.Money -= BullyDemand(run.Night, bullyMoney);
    return run.Money < 0;
}

bool RunRules::IsLastNight(const Run& run, std::int32_t nights) {
    return run.Night >= nights - 1;
}

bool RunRules::Tick(Run& run, float delta) {
    if (run.TimeLeft <= 0.0f) {
        return false;
    }
    run.TimeLeft -= delta;
    return true;
}
