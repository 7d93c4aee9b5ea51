/*
 * Holds the sound switch and the player's volumes for one registered owner, and announces changes
 * through Changed. Register must run before SetVolume has any effect.
 */
#include "audio/SoundSetting.h"

#include <string>

#include "engine/Engine.h"
#include "engine/scene/Registered.h"

namespace {
engine::Registered<SoundSetting> registered;
}  // namespace

SoundSetting::SoundSetting() = default;
SoundSetting::~SoundSetting() = default;

SoundSetting* SoundSetting::Instance() {
    return registered.Get();
}

float SoundSetting::Audible(SoundVolumes::Kind kind, float authored) {
    const SoundSetting* sound = Instance();
    if (sound == nullptr) {
        return authored;
    }
    // An authored 0.1 with the player's volume at 0.5 gives 0.05.
    return sound->IsOn() ? authored * sound->Volume(kind) : 0.0f;
}

void SoundSetting::Register(engine::Component& owner, engine::PreferenceStore* store) {
    _volumes = std::make_unique<SoundVolumes>(store);
    _log = &owner.GetEngine().Logger();
    registered.Set(owner, [this] { return this; });
}

void SoundSetting::SetVolume(SoundVolumes::Kind kind, float value) {
    if (!_volumes) {
        return;
    }
    if (!_volumes->Set(kind, value)) {
        // A failed save is logged, yet listeners are still told, because the new value already
        // counts in memory.
        _log->Write(std::string("cannot keep the ") + SoundVolumes::Key(kind) + " setting");
    }
    Changed.Invoke();
}

void SoundSetting::Toggle() {
    _isOn = !_isOn;
    Changed.Invoke();
}
