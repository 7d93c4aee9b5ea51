#pragma once

#include <string>

#include "audio/SoundVolumes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

// One row of the sound settings: lowers or raises the player's volume of one kind of sound in
// steps, and shows it as a filled bar and a percentage. Every row of a kind follows the others.
class VolumeControl : public engine::Component {
  public:
    std::string _kind;  // "Music", "Voice" or "Effects"
    engine::Ref<engine::Button> _minus;
    engine::Ref<engine::Button> _plus;
    engine::Ref<engine::SceneObject> _track;  // the whole bar
    engine::Ref<engine::SceneObject> _fill;   // grows from the bar's left edge
    engine::Ref<engine::TextLabel> _value;    // optional: the volume in percent
    float _step = 0.1f;

    void Describe(engine::FieldVisitor& fields) override;
    void CheckAuthored(std::vector<std::string>& problems) const override;
    void DescribeState(engine::Json& state) const override;

    // Moves the volume by `steps` steps, kept within 0 and 1.
    void Change(int steps);
    // Shows the volume as it stands.
    void Show();

  protected:
    void Start() override;

  private:
    SoundVolumes::Kind Kind() const;
};
