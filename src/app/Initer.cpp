/*
 * Sets up the services that outlive a single scene and then sends the player to the menu. Awake
 * claims the engine's single slot for this type, loads the saved progress, shares the services and
 * ends in OnPluginReady, which picks the language and starts the menu load. Other components reach
 * all this through Instance, which reads the same slot. An instance that awakes while the slot is
 * taken destroys itself.
 */
#include "app/Initer.h"

#include "ads/PauseFocus.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "panels/SceneLoader.h"
#include "save/SaveLoad.h"

namespace {
// The one registered services object of an engine; a weak handle, so a destroyed one reads as
// absent.
engine::Weak<engine::Component>& Registered(engine::Engine& engine) {
    return engine.Unique(typeid(Initer));
}
}  // namespace

// Defined here because the header only forward-declares SaveLoad, and destroying a unique_ptr
// needs the complete type.
Initer::Initer() = default;
Initer::~Initer() = default;

Initer* Initer::Instance() {
    engine::Engine* engine = engine::Engine::AtWork();
    return engine != nullptr ? static_cast<Initer*>(Registered(*engine).Get()) : nullptr;
}

void Initer::Describe(engine::FieldVisitor& fields) {
    fields.Field("_adController", _adController);
    fields.Field("_sceneLoader", _sceneLoader);
    fields.Field("_pauseFocus", _pauseFocus);
    fields.Operation("ChangeIsSound", [this] { ChangeIsSound(); });
}

void Initer::Awake() {
    if (Instance() == nullptr) {
        Registered(GetEngine()) = this;
        _language.Register(*this);
        _saveLoad = std::make_unique<::SaveLoad>(GetEngine().Preferences(), GetEngine().Logger());
        // Progress has to be in place before OnPluginReady asks for the menu, since
        // MainMenu::Awake reads Progress->Tutor without a check.
        _saveLoad->Progress = _saveLoad->LoadProgress();
        _saveLoad->Share(*this);
        _sound.Register(*this, &GetEngine().Preferences());
        ::AdController::ShareFrom(*this, [this] { return AdController(); });
        ::SceneLoader::ShareFrom(*this, [this] { return SceneLoader(); });
        ::PauseFocus::ShareFrom(*this, [this] { return PauseFocus(); });
        OnPluginReady();
    } else {
        Destroy();
    }
    GetEngine().Scenes().KeepAcrossLoads(Object());
}

void Initer::OnPluginReady() {
    // The language is settled before the menu load is requested, so the menu comes up with it
    // already chosen.
    _language.Start(SelectStartLanguage(DeviceLanguage()));
    if (_pauseFocus) {
        _pauseFocus->Construct();
    }
    if (_adController) {
        _adController->Construct();
    }
    if (_sceneLoader) {
        _sceneLoader->LoadMenu();
    }
}

Language Initer::DeviceLanguage() const {
    return ::CurrentLanguage::OfDevice(GetEngine().Platform());
}

Language Initer::SelectStartLanguage(Language deviceLanguage) {
    switch (deviceLanguage) {
        case Language::German:
        case Language::Russian:
        case Language::Spanish:
        case Language::Turkish:
            return deviceLanguage;
        // Covers English itself as well as Unknown and any language not listed above.
        default:
            return Language::English;
    }
}

void Initer::ChangeLanguage(Language language) {
    _language.Set(language);
}

void Initer::GameReady() {
    _isReady = true;
}
