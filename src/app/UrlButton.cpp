#include "app/UrlButton.h"

#include "engine/Engine.h"

void UrlButton::Start() {
    if (_button != nullptr) {
        _button->onClick.Subscribe([this] { OpenUrl(); });
    }
}

void UrlButton::OpenUrl() {
    engine::Engine& engine = engine::Engine::Get();
    if (!engine.Platform().OpenUrl(_url)) {
        engine.Logger().Write("could not open " + _url);
    }
}
