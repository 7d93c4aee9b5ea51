#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CharacterCFG.h"
#include "core/EndingCFG.h"
#include "engine/tween/EasingCurve.h"
#include "save/Session.h"

namespace engine {
class AudioClip;
class FieldVisitor;
}  // namespace engine

// The tunables of a session, authored in the gameplay layout (the session controller's
// `_settings`); every field is optional.
class NightSetting {
  public:
    engine::EasingCurve MoveCurve;
    std::int32_t Reward = 0;
    std::int32_t Forfeit = 0;
    // A new run's values; the content check holds them to the fresh saved session's.
    std::int32_t StartMoney = Session::FreshGold;
    std::int32_t StartScannerValue = Session::FreshScannerValue;
    std::int32_t BullyMoney = 10;
    float SessionTime = 60.0f;
    std::int32_t DaysSession = 5;
    std::int32_t StartTreats = Session::FreshTreatCount;
    float ChanceTreat = 25.0f;
    std::int32_t MaxErrorTreat = 2;
    std::string CharacterSprite;  // picture
    std::string GopniksSprite;    // picture
    std::vector<CharacterCFG::Monologue> GopniksMonologues;
    std::vector<CharacterCFG::Monologue> CandyMonologues;
    std::vector<CharacterCFG::Monologue> GuestMonologues;
    std::vector<std::shared_ptr<const engine::AudioClip>> DefaultMonologue;
    float MonologueDelay = 2.0f;
    EndingCFG DefaultEnding;

    void Describe(engine::FieldVisitor& f);
};
