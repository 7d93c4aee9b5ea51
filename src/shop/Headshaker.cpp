/*
 * Adds a body picture and a shaking head to the decoration slot. The bodies sit in a list parallel
 * to the base catalogue, and the overridden SetViewSprite changes both pictures whenever the base
 * class shows an entry. Taps on head or body start a shake that ends in a turn back to upright.
 */
#include "shop/Headshaker.h"

#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TweenRegistry.h"
#include "save/Access.h"

void Headshaker::Describe(engine::FieldVisitor& fields) {
    CustomItem::Describe(fields);
    fields.Field("shakeDuration", shakeDuration);
    fields.Field("shakeStrength", shakeStrength);
    fields.Field("vibrato", vibrato);
    fields.Field("random", random);
    fields.Field("_resetTime", _resetTime);
    fields.Field("HeadButton", HeadButton);
    fields.Field("BodyButton", BodyButton);
    fields.Field("Head", Head);
    fields.Field("BodyImage", BodyImage);
}

void Headshaker::Init(const std::string& id, const std::vector<HeadShakerCFG>& items) {
    // Must be set before the base Init, which already calls the overridden SetViewSprite and so
    // reads the bodies.
    _bodySprites = items;
    // Copies only the Item part of each entry, in the same order, so one index means the same
    // entry in both lists.
    CustomItem::Init(id, std::vector<Item>(items.begin(), items.end()));
    if (!items.empty()) {
        SetViewSprite(_currentIndex);
    }
}

void Headshaker::SetViewSprite(std::int32_t index) {
    CustomItem::SetViewSprite(index);
    // Has its own range check because the lists can differ: an empty `items` clears the bodies but
    // leaves the base catalogue as it was.
    if (BodyImage && index >= 0 && static_cast<std::size_t>(index) < _bodySprites.size()) {
        BodyImage->picture = _bodySprites[static_cast<std::size_t>(index)].Body;
    }
}

void Headshaker::Start() {
    OnClick(HeadButton.Get(), [this] { StartShake(); });
    OnClick(BodyButton.Get(), [this] { StartShake(); });
}

void Headshaker::OnDestroy() {
    if (Head) {
        // Ends tweens still turning the head, so none goes on after this component is gone.
        GetEngine().Tweens().KillTarget(Head.Get());
    }
}

void Headshaker::StartShake() {
    if (!Head) {
        return;
    }
    engine::TweenRegistry& tweens = GetEngine().Tweens();
    // A new tap replaces a running shake or return turn, so two tweens never compete for the
    // head's rotation.
    tweens.KillTarget(Head.Get());
    if (Access::ReducedMotion()) {
        return;  // no shaking
    }
    Own(tweens.ShakeRotation(*Head, shakeDuration, shakeStrength, vibrato, random))
        .SetEase(engine::Ease::InOutBounce)
        .OnComplete([this] {
            if (Head) {
                Own(GetEngine().Tweens().RotateTo(*Head, 0.0f, _resetTime))
                    .SetEase(engine::Ease::OutElastic);
            }
        });
}
