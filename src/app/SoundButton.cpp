/*
 * Toggles the shared sound flag and mirrors it as a picture. A click changes only the flag in
 * Initer; the picture follows from the Changed event, which is what keeps several buttons in
 * agreement.
 */
#include "app/SoundButton.h"

#include "app/Initer.h"
#include "engine/scene/FieldVisitor.h"

void SoundButton::Describe(engine::FieldVisitor& fields) {
    fields.Field("_view", _view);
    fields.Picture("_offSprite", _offSprite, engine::Need::Required);
    fields.Picture("_onSprite", _onSprite, engine::Need::Required);
    fields.Field("_button", _button);
}

void SoundButton::Start() {
    // Shows the current state at once, since the event tells only of later changes.
    ChangeIsdSound();
    OnClick(_button.Get(), [] {
        if (Initer* initer = Initer::Instance()) {
            initer->ChangeIsSound();
        }
    });
    if (Initer* initer = Initer::Instance()) {
        Listen(initer->Sound().Changed, [this] { ChangeIsdSound(); });
    }
}

void SoundButton::ChangeIsdSound() {
    const Initer* initer = Initer::Instance();
    if (_view && initer != nullptr) {
        _view->picture = initer->IsSound() ? _onSprite : _offSprite;
    }
}
