#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

// Short floating figures beside the wallet, one for each change of money with its reason. Each
// reason is a child object named after it ("Bullies") with a "Figure" label, which shows the
// signed amount, and a "Reason" label, whose words the layout translates.
class MoneyNotes : public engine::Component {
  public:
    // The reasons money changes for, as the children are named.
    static constexpr std::string_view Reasons[] = {
        "Invited", "Caught",   "TreatMissing", "SentAway", "Bullies",   "Bought", "Advert",
        "Doubled", "EventWon", "EventLost",    "Star",     "ScaredOff", "Scared",
    };

    float Duration = 2.0f;  // how long a note stays up
    float Rise = 36.0f;     // how far it floats up meanwhile
    float Spacing = 60.0f;  // between the notes up at once

    // A change of `amount` for `reason`; no note for a change of nothing.
    void Show(std::int32_t amount, std::string_view reason);

    void Describe(engine::FieldVisitor& fields) override;
    void CheckAuthored(std::vector<std::string>& problems) const override;

  protected:
    void Awake() override;
    void Update(float deltaTime) override;

  private:
    struct Shown {
        engine::SceneObject* note;
        float age;
        float y;
    };
    // Where a note shown in slot `slot` sits before it rises.
    float SlotY(std::size_t slot) const { return _baseY + Spacing * static_cast<float>(slot); }

    std::vector<Shown> _shown;
    float _baseY = 0.0f;
};
