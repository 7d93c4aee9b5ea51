#include "app/Initer.h"

#include "app/PauseFocus.h"
#include "app/SceneLoader.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "localization/LanguageCodes.h"
#include "save/SaveLoad.h"

namespace {
// The one registered services object of an engine; a weak handle, so a destroyed one reads as
// absent.
engine::Weak<engine::Component>& Registered(engine::Engine& engine) {
    return engine.Unique(typeid(Initer));
}
}  // namespace

Initer::Initer() = default;
Initer::~Initer() = default;

Initer* Initer::Instance() {
    engine::Engine* engine = engine::Engine::AtWork();
    return engine != nullptr ? static_cast<Initer*>(Registered(*engine).Get()) : nullptr;
}

Language Initer::CurrentLanguageOrEnglish() {
    const Initer* services = Instance();
    return services != nullptr ? services->CurrentLanguage() : Language::English;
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
        _saveLoad = std::make_unique<::SaveLoad>(GetEngine().Preferences(), GetEngine().Logger());
        _saveLoad->Progress = _saveLoad->LoadProgress();
        _volumes = std::make_unique<SoundVolumes>(&GetEngine().Preferences());
        OnPluginReady();
    } else {
        Destroy();
    }
    GetEngine().Scenes().KeepAcrossLoads(Object());
}

void Initer::OnPluginReady() {
    _currentLanguage = SelectStartLanguage(DeviceLanguage());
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
    const auto languages = GetEngine().Platform().PreferredLanguages();
    return languages.empty() ? Language::Unknown : LanguageCodes::FromCode(languages.front());
}

Language Initer::SelectStartLanguage(Language deviceLanguage) {
    switch (deviceLanguage) {
        case Language::German:
        case Language::Russian:
        case Language::Spanish:
        case Language::Turkish:
            return deviceLanguage;
        default:
            return Language::English;
    }
}

void Initer::SetVolume(SoundVolumes::Kind kind, float value) {
    if (!_volumes) {
        return;
    }
    if (!_volumes->Set(kind, value)) {
        GetEngine().Logger().Write(std::string("cannot keep the ") + SoundVolumes::Key(kind) +
                                   " setting");
    }
    ChangeSound.Invoke();
}

float Initer::Audible(SoundVolumes::Kind kind, float authored) {
    const Initer* services = Instance();
    if (services == nullptr) {
        return authored;
    }
    return services->IsSound() ? authored * services->Volume(kind) : 0.0f;
}

void Initer::ChangeIsSound() {
    _isSound = !_isSound;
    ChangeSound.Invoke();
}

void Initer::ChangeLanguage(Language language) {
    _currentLanguage = language;
    ChangeLanguageAction.Invoke(language);
}

void Initer::GameReady() {
    _isReady = true;
}
