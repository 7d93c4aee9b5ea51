/*
 * Runs one full-screen advertisement from its appearance to its result. Enabling it holds the game
 * through the services' focus pause, and disabling it lets go; in between, Update counts down.
 * Time running out and the close button both end in Finish, which destroys the object and reports
 * the outcome.
 */
#include "ads/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "app/Initer.h"
#include "app/PauseFocus.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace {

void HoldTheGame(bool held) {
    Initer* services = Initer::Instance();
    if (PauseFocus* pause = services != nullptr ? services->PauseFocus() : nullptr) {
        pause->SetAdvertisementShown(held);
    }
}

}  // namespace

void AdOverlay::Describe(engine::FieldVisitor& fields) {
    fields.Field("_countdown", _countdown);
    fields.Field("_closeButton", _closeButton);
    fields.Field("_seconds", _seconds);
    fields.Field("_countdownFormat", _countdownFormat);
    fields.Operation("Close", [this] { Close(); });
}

void AdOverlay::Awake() {
    _left = _seconds;
    ShowLeft();
    OnClick(_closeButton.Get(), [this] { Close(); });
}

void AdOverlay::OnEnable() {
    HoldTheGame(true);
}

// Also when the advertisement goes (finished, closed, or its holder destroyed).
void AdOverlay::OnDisable() {
    HoldTheGame(false);
}

void AdOverlay::Update(float /*deltaTime*/) {
    if (_done) {
        return;
    }
    // Unscaled, because the overlay itself holds the game's clock while it is up.
    _left -= GetEngine().Time().UnscaledDeltaTime();
    if (_left <= 0.0f) {
        Finish(true);
        return;
    }
    ShowLeft();
}

void AdOverlay::Close() {
    Finish(false);
}

void AdOverlay::Finish(bool watched) {
    if (_done) {
        return;
    }
    // Set before the callback runs, so a further Close or Update cannot report a second outcome.
    _done = true;
    Object().Destroy();
    if (finished) {
        finished(watched);
    }
}

void AdOverlay::ShowLeft() {
    if (!_countdown) {
        return;
    }
    std::string text = _countdownFormat;
    // Rounded up: 4.2 seconds left reads 5, and 0.1 still reads 1.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(std::max(_left, 0.0f))));
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, seconds);
    }
    _countdown->SetText(text);
}
