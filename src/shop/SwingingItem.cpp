/*
 * Keeps a decoration swinging by chaining tweens: StartSwing turns it to one side, and the end of
 * that turn calls StartSwing again for the other. A click replaces the swing with a shake, whose
 * end leads back into the same chain. Every path leaves early when Rect is unbound.
 */
#include "shop/SwingingItem.h"

#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TweenRegistry.h"
#include "save/Access.h"

void SwingingItem::Describe(engine::FieldVisitor& fields) {
    fields.Field("Rect", Rect);
    fields.Field("ButtonView", ButtonView);
    fields.Field("MaxOffsetZ", MaxOffsetZ);
    fields.Field("Duration", Duration);
    fields.Field("shakeDuration", shakeDuration);
    fields.Field("shakeStrength", shakeStrength);
    fields.Field("vibrato", vibrato);
    fields.Field("random", random);
    fields.Operation("StartSwing", [this] { StartSwing(); });
}

void SwingingItem::Start() {
    StartSwing();
    OnClick(ButtonView.Get(), [this] { Click(); });
}

void SwingingItem::OnDestroy() {
    if (Rect) {
        GetEngine().Tweens().KillTarget(Rect.Get());
    }
}

void SwingingItem::StartSwing() {
    if (!Rect) {
        return;
    }
    engine::TweenRegistry& tweens = GetEngine().Tweens();
    // A swing or shake still running goes first; otherwise two tweens would turn the same object.
    tweens.KillTarget(Rect.Get());
    if (Access::ReducedMotion()) {
        Rect->GetRect().eulerAngles.z = 0.0f;  // hangs still
        return;
    }
    // Flipped before use, so an authored 25 swings to -25 first, then to 25.
    MaxOffsetZ = -MaxOffsetZ;
    Own(tweens.RotateTo(*Rect, MaxOffsetZ, Duration))
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([this] { StartSwing(); });
}

void SwingingItem::KeepSwinging() {
    // Under reduced motion no tween is started, so this leads to StartSwing, which sets the angle
    // to 0.
    if (Rect && !GetEngine().Tweens().IsTweening(Rect.Get())) {
        StartSwing();
    }
}

void SwingingItem::Click() {
    if (!Rect) {
        return;
    }
    engine::TweenRegistry& tweens = GetEngine().Tweens();
    tweens.KillTarget(Rect.Get());
    if (Access::ReducedMotion()) {
        return;
    }
    Own(tweens.ShakeRotation(*Rect, shakeDuration, shakeStrength, vibrato, random))
        .OnComplete([this] { StartSwing(); });
}
