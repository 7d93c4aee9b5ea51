#include "app/SoundButton.h"

#include "app/Initer.h"

void SoundButton::Start() {
    ChangeIsdSound();
    if (_button != nullptr) {
        _clickToken = _button->onClick.Subscribe([] {
            if (Initer* initer = Initer::Instance()) {
                initer->ChangeIsSound();
            }
        });
    }
    if (Initer* initer = Initer::Instance()) {
        _soundToken = initer->ChangeSound.Subscribe([this] { ChangeIsdSound(); });
    }
}

void SoundButton::OnDestroy() {
    if (Initer* initer = Initer::Instance(); initer != nullptr && _soundToken != 0) {
        initer->ChangeSound.Unsubscribe(_soundToken);
    }
}

void SoundButton::ChangeIsdSound() {
    const Initer* initer = Initer::Instance();
    if (_view != nullptr && initer != nullptr) {
        _view->picture = initer->IsSound() ? _onSprite : _offSprite;
    }
}
