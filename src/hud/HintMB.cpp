/*
 * Flies the hint panel between two marker objects at the tap of a button. Open and Close hand
 * their marker to MoveTo, and _isOpen decides which of them the next tap calls.
 */
#include "hud/HintMB.h"

#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "save/Access.h"

void HintMB::Describe(engine::FieldVisitor& fields) {
    fields.Field("OpenRect", OpenRect);
    fields.Field("CloseRect", CloseRect);
    fields.Field("Rect", Rect);
    fields.Field("Button", Button);
    fields.Field("Duration", Duration);
    fields.Field("MoveCurve", MoveCurve);
    fields.Operation("Open", [this] { Open(); });
    fields.Operation("Close", [this] { Close(); });
}

void HintMB::Start() {
    OnClick(Button.Get(), [this] { _isOpen ? Close() : Open(); });
}

void HintMB::MoveTo(const engine::SceneObject& target) {
    // The flight under way ends first, so a quick second tap turns the panel round instead of
    // leaving two sequences to pull at it.
    _sequence.Kill();
    _sequence = OwnSequence();
    if (!Rect) {
        return;
    }
    engine::TweenRegistry& tweens = GetEngine().Tweens();
    const engine::Rect& place = target.GetRect();
    // Both tweens are inserted at 0, so place and size change together.
    _sequence.Insert(
        0.0f,
        tweens.MoveTo(*Rect, place.WorldPosition(), Access::Flight(Duration)).SetEase(MoveCurve));
    _sequence.Insert(
        0.0f, tweens.ResizeTo(*Rect, place.size, Access::Flight(Duration)).SetEase(MoveCurve));
}

void HintMB::Open() {
    if (OpenRect) {
        MoveTo(*OpenRect);
    }
    _isOpen = true;
}

void HintMB::Close() {
    if (CloseRect) {
        MoveTo(*CloseRect);
    }
    _isOpen = false;
}
