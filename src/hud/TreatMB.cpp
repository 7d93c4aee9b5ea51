/*
 * Flies a treat picture to the guest, moving it under another parent for the trip and destroying
 * it when the tween completes.
 */
#include "hud/TreatMB.h"

#include "core/GuestMB.h"
#include "core/Night.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "room/EntryPoint.h"

void TreatMB::Describe(engine::FieldVisitor& fields) {
    fields.Field("Rect", Rect);
    fields.Field("Duration", Duration);
    fields.Field("Price", Price);
    fields.Field("MoveCurve", MoveCurve);
    fields.Operation("Eat", [this] { Eat(); });
}

void TreatMB::Eat() {
    engine::SceneObject& picture = Rect ? *Rect : Object();
    const EntryPoint* root = EntryPoint::Instance();
    if (root != nullptr && root->Refs.BG) {
        picture.SetParent(root->Refs.BG.Get(), true);
    }
    // With no guest the target is the picture's own position, so the tween still runs for
    // `Duration` and still ends in the cleanup.
    const Night* controller = EntryPoint::Controller();
    const GuestMB* guest = controller != nullptr ? controller->CurrentGuestView() : nullptr;
    const engine::Vector2 target = guest != nullptr ? guest->Object().GetRect().WorldPosition()
                                                    : picture.GetRect().WorldPosition();
    _flight.Kill();
    _flight = Own(GetEngine().Tweens().MoveTo(picture, target, Duration));
    // The picture can be an object apart from this component's own, so it is held by handle and
    // tested again on arrival.
    _flight.SetEase(MoveCurve).OnComplete([this, flown = picture.Handle()] {
        if (flown) {
            flown->Destroy();
        }
        Object().Destroy();
    });
}
