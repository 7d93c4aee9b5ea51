#pragma once

#include <memory>

#include "audio/SoundVolumes.h"
#include "engine/event/Broadcast.h"

namespace engine {
class Component;
class Log;
class PreferenceStore;
}  // namespace engine

// The sound switch and the player's volumes, kept by the services object for the whole run and
// reached by every player of sound in the game: what a player of a kind plays at, and the
// broadcast of each change.
class SoundSetting {
  public:
    // The one kept by a live services object, or null.
    static SoundSetting* Instance();
    // The volume a player of `kind` plays at: `authored` times the player's volume while sound
    // is on, 0 while it is off. Full volume without a services object.
    static float Audible(SoundVolumes::Kind kind, float authored);

    SoundSetting();
    ~SoundSetting();

    // Makes this the one `Instance` gives while `owner` lives, with the volumes kept in `store`.
    void Register(engine::Component& owner, engine::PreferenceStore* store);

    bool IsOn() const { return _isOn; }
    // The player's volume of one kind of sound, 0 to 1; what plays at it while sound is on.
    float Volume(SoundVolumes::Kind kind) const { return _volumes ? _volumes->Get(kind) : 1.0f; }
    // Keeps a new volume and tells every listener of Changed.
    void SetVolume(SoundVolumes::Kind kind, float value);
    // Turns the sound off, or on again, and tells every listener of Changed.
    void Toggle();

    engine::Broadcast<> Changed;

  private:
    std::unique_ptr<SoundVolumes> _volumes;
    engine::Log* _log = nullptr;
    bool _isOn = true;
};
