#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/EasingCurve.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"

// The hint panel: one button flies and resizes it between its closed and its open place.
class HintMB : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> OpenRect;   // marks the open place and size
    engine::Ref<engine::SceneObject> CloseRect;  // marks the closed place and size
    engine::Ref<engine::SceneObject> Rect;       // the panel itself
    engine::Ref<engine::Button> Button;          // toggles the panel
    float Duration = 0.4f;
    engine::EasingCurve MoveCurve;

    void Open();
    void Close();
    bool IsOpen() const { return _isOpen; }

    void Describe(engine::FieldVisitor& fields) override;

  protected:
    void Start() override;

  private:
    // Flies the panel to the place and size of `target`, from wherever it is.
    void MoveTo(const engine::SceneObject& target);

    engine::Sequence _sequence;
    bool _isOpen = false;
};
