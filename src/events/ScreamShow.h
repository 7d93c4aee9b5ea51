#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ActionList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Scheduler.h"

namespace engine {
class AudioClip;
}

// The scare of the screamer event, on the scream object: each time it is shown it plays its
// sound, shakes its picture and, a moment later, runs its authored actions (which report the
// failure and hide it).
class ScreamShow : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> Scare;  // the picture that shakes
    // Optional: the full-screen layer behind it, left out under reduced motion (as the shake).
    engine::Ref<engine::SceneObject> Flash;
    // The scream's clip, by reference. It is read when the scene starts; a file that is missing
    // or cannot be read is logged once and the scare stays silent.
    std::string Sound;
    float Duration = 1.5f;  // from the scare's showing to its actions
    float ShakeDuration = 0.6f;
    float ShakeStrength = 12.0f;  // degrees
    int Vibrato = 18;
    engine::ActionList AfterScare;

    void Describe(engine::FieldVisitor& f) override;
    // No negative times; the sound must be a reference inside the content folder.
    void CheckAuthored(std::vector<std::string>& problems) const override;

  protected:
    // Starts reading the sound and remembers the picture's rest.
    void Awake() override;
    // Shown: the sound, the shake and, after Duration, the actions.
    void OnEnable() override;
    // Hidden: the shake and the pending actions stop; the picture is at rest again.
    void OnDisable() override;

  private:
    std::shared_ptr<const engine::AudioClip> _clip;
    engine::RoutineHandle _after;
    float _restRotation = 0.0f;
};
