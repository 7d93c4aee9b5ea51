#include "ads/PauseFocus.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registered.h"
#include "engine/scene/SceneObject.h"
#include "panels/PauseMenu.h"
#include "room/EntryPoint.h"

namespace {
engine::Registered<PauseFocus> shared;
}  // namespace

PauseFocus* PauseFocus::OfServices() {
    return shared.Get();
}

void PauseFocus::ShareFrom(engine::Component& services, std::function<PauseFocus*()> find) {
    shared.Set(services, std::move(find));
}

void PauseFocus::Awake() {
    Listen(GetEngine().focusChanged, [this](bool focused) {
        if (focused) {
            Resume();
        } else {
            Pause();
            ShowPauseMenu();
        }
    });
}

void PauseFocus::Describe(engine::FieldVisitor& fields) {
    fields.Operation("Pause", [this] { Pause(); });
    fields.Operation("Resume", [this] { Resume(); });
}

void PauseFocus::Pause() {
    _isAway = true;
    Apply();
    // The system may end a process that has lost its focus: every save is on the disk first.
    GetEngine().Preferences().Drain();
}

void PauseFocus::Resume() {
    _isAway = false;
    Apply();
}

void PauseFocus::SetAdvertisementShown(bool shown) {
    _isAdvertisement = shown;
    Apply();
}

void PauseFocus::Apply() {
    // The window coming back while an advertisement is still up does not wake the game under it.
    const bool paused = _isAway || _isAdvertisement;
    if (paused == _isPaused) {
        return;
    }
    _isPaused = paused;
    engine::Engine& engine = GetEngine();
    engine.Audio().SetPaused(paused);
    engine.Time().SetAway(paused);
}

void PauseFocus::ShowPauseMenu() const {
    const EntryPoint* root = EntryPoint::Instance();
    ::PauseMenu* menu = root != nullptr ? root->Refs.PauseMenu.Get() : nullptr;
    // An advertisement holds the game itself; a game over, an offer or the menu already up
    // has set the night's time still.
    if (menu == nullptr || _isAdvertisement || menu->Object().ActiveSelf() ||
        GetEngine().Time().ChosenTimeScale() == 0.0f) {
        return;
    }
    menu->Object().SetActive(true);
}
