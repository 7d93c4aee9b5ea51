#pragma once

#include <memory>

#include "ads/AdController.h"
#include "app/PauseFocus.h"
#include "app/SceneLoader.h"
#include "app/SoundVolumes.h"
#include "engine/event/Broadcast.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "localization/Language.h"

class SaveLoad;

// The application services object: lives from the start scene to the end of the process and holds
// what every scene shares — language, sound flag, saved progress, ads and scene loading.
class Initer : public engine::Component {
  public:
    Initer();
    ~Initer() override;

    // The registered services object of the engine at work (engine::Engine::AtWork), or null
    // before start-up / after it was destroyed.
    static Initer* Instance();

    engine::Broadcast<Language> ChangeLanguageAction;
    engine::Broadcast<> ChangeSound;

    Language CurrentLanguage() const { return _currentLanguage; }
    // The current language of the registered services object; English without one.
    static Language CurrentLanguageOrEnglish();
    bool IsSound() const { return _isSound; }
    // The player's volume of one kind of sound, 0 to 1; what plays at it while sound is on.
    float Volume(SoundVolumes::Kind kind) const { return _volumes ? _volumes->Get(kind) : 1.0f; }
    // Keeps a new volume and tells every listener of ChangeSound.
    void SetVolume(SoundVolumes::Kind kind, float value);
    // The volume a player of `kind` plays at: `authored` times the player's volume while sound
    // is on, 0 while it is off. Full volume without a services object.
    static float Audible(SoundVolumes::Kind kind, float authored);
    bool IsReady() const { return _isReady; }
    ::SaveLoad& SaveLoad() { return *_saveLoad; }
    // The services beside this one; null once a service is gone (never in a checked scene).
    ::AdController* AdController() const { return _adController.Get(); }
    ::SceneLoader* SceneLoader() const { return _sceneLoader.Get(); }
    ::PauseFocus* PauseFocus() const { return _pauseFocus.Get(); }

    void ChangeIsSound();
    void ChangeLanguage(Language language);
    void GameReady();
    // The device's own language (its first preferred one); Unknown when it names none we know.
    Language DeviceLanguage() const;

    // The start-language rule: the device language when it is German, Russian, Spanish or
    // Turkish, English otherwise.
    static Language SelectStartLanguage(Language deviceLanguage);

    void Describe(engine::FieldVisitor& fields) override;

    engine::Ref<::AdController> _adController;
    engine::Ref<::SceneLoader> _sceneLoader;
    engine::Ref<::PauseFocus> _pauseFocus;

  protected:
    void Awake() override;

  private:
    void OnPluginReady();

    Language _currentLanguage = Language::English;
    std::unique_ptr<::SaveLoad> _saveLoad;
    std::unique_ptr<SoundVolumes> _volumes;
    bool _isSound = true;
    bool _isReady = false;
};
