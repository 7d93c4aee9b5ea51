/*
 * Moves the large passport card between the small passport and its open place by tweening world
 * position and scale together. Awake ties the small passport's button to Open and the card's own
 * button to Close. Both replace the one shared sequence, so a tap during a flight turns the card
 * round from where it is. Closing has two stages, the flight and then the fade, after which the
 * card is snapped onto the small one.
 */
#include "hud/PassportMB.h"

#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "save/Access.h"

void PassportMB::Describe(engine::FieldVisitor& fields) {
    Pasport::Describe(fields);
    fields.Field("Rect", Rect);
    fields.Field("OpenRect", OpenRect);
    fields.Field("Button", Button);
    fields.Field("passportButtonMB", passportButtonMB);
    fields.Field("Duration", Duration);
    fields.Field("MoveCurve", MoveCurve);
    fields.Operation("Open", [this] { Open(); });
    fields.Operation("Close", [this] { Close(); });
}

void PassportMB::Awake() {
    if (passportButtonMB) {
        OnClick(passportButtonMB->Button.Get(), [this] { Open(); });
    }
    OnClick(Button.Get(), [this] { Close(); });
    SnapOntoSmallPassport();
}

// Divides the target's size by the card's unscaled size, per axis: a 400 by 600 card over a 100 by
// 150 target gives 0.25 and 0.25. A missing rect or a zero side gives 1 and so avoids a division
// by zero.
engine::Vector2 PassportMB::ScaleOnto(const engine::SceneObject& target) const {
    const engine::Vector2 size = Rect ? Rect->GetRect().size : engine::Vector2{};
    const engine::Vector2 wanted = target.GetRect().size;
    return {size.x > 0.0f ? wanted.x / size.x : 1.0f, size.y > 0.0f ? wanted.y / size.y : 1.0f};
}

void PassportMB::SetSmallButtonInteractable(bool interactable) {
    if (passportButtonMB && passportButtonMB->Button) {
        passportButtonMB->Button->interactable = interactable;
    }
}

void PassportMB::Open() {
    // The old flight has to stop first, or two sets of tweens would pull the rect to different
    // places.
    _sequence.Kill();
    engine::TweenRegistry& tweens = GetEngine().Tweens();
    _sequence = OwnSequence();
    if (Refs.ViewGroup) {
        // Inserted at time 0 like the move and the scale, so the card fades in while it flies.
        _sequence.Insert(0.0f, tweens.FadeTo(*Refs.ViewGroup, 1.0f, Refs.InvisibleDuration));
    }
    if (Rect && OpenRect) {
        const engine::Rect& open = OpenRect->GetRect();
        _sequence.Insert(0.0f, tweens.MoveTo(*Rect, open.WorldPosition(), Access::Flight(Duration))
                                   .SetEase(MoveCurve));
        _sequence.Insert(0.0f, tweens.ScaleTo(*Rect, ScaleOnto(*OpenRect), Access::Flight(Duration))
                                   .SetEase(MoveCurve));
    }
    // Set at once and not at the end of the flight, so the opening card can already be tapped
    // closed.
    SetSmallButtonInteractable(false);
    if (Refs.ViewGroup) {
        Refs.ViewGroup->takesTouches = true;
    }
}

void PassportMB::Close() {
    _sequence.Kill();
    engine::TweenRegistry& tweens = GetEngine().Tweens();
    _sequence = OwnSequence();
    const engine::SceneObject* small = passportButtonMB ? passportButtonMB->Rect.Get() : nullptr;
    // Runs when the flight has ended. The finished sequence gives way to a new one for the fade,
    // so that a later Open can still kill whichever stage is running.
    const auto fadeOut = [this] {
        _sequence.Kill();
        _sequence = OwnSequence();
        if (Refs.ViewGroup) {
            _sequence.Append(
                GetEngine().Tweens().FadeTo(*Refs.ViewGroup, 0.0f, Refs.InvisibleDuration));
        }
        _sequence.OnComplete([this] { SnapOntoSmallPassport(); });
    };
    if (Rect && small != nullptr) {
        const engine::Rect& target = small->GetRect();
        _sequence.Insert(0.0f,
                         tweens.MoveTo(*Rect, target.WorldPosition(), Access::Flight(Duration))
                             .SetEase(MoveCurve));
        // Move and scale start together and last equally long, so the end of the scale stands for
        // the end of the whole flight.
        _sequence.Insert(0.0f, tweens.ScaleTo(*Rect, ScaleOnto(*small), Access::Flight(Duration))
                                   .SetEase(MoveCurve)
                                   .OnComplete(fadeOut));
    } else {
        // With no rect or no small passport there is no flight to wait for, and the fade hangs on
        // the sequence itself.
        _sequence.OnComplete(fadeOut);
    }
    SetSmallButtonInteractable(true);
    if (Refs.ViewGroup) {
        Refs.ViewGroup->takesTouches = false;
    }
}

// Reads the small passport's rect anew, and does nothing when either rect is missing.
void PassportMB::SnapOntoSmallPassport() {
    const engine::SceneObject* small = passportButtonMB ? passportButtonMB->Rect.Get() : nullptr;
    if (!Rect || small == nullptr) {
        return;
    }
    Rect->GetRect().SetWorldPosition(small->GetRect().WorldPosition());
    Rect->GetRect().scale = ScaleOnto(*small);
}
