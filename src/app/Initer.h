#pragma once

#include <memory>

#include "ads/AdController.h"
#include "ads/PauseFocus.h"
#include "audio/SoundSetting.h"
#include "engine/event/Broadcast.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "localization/CurrentLanguage.h"
#include "localization/Language.h"
#include "panels/SceneLoader.h"

class SaveLoad;

// The application services object: lives from the start scene to the end of the process and holds
// what every scene shares — language, sound flag, saved progress, ads and scene loading. The
// floors below reach each of them through its own folder's lookup (`CurrentLanguage`,
// `SoundSetting`, `SaveLoad::Shared`, `AdController::OfServices`, `SceneLoader::OfServices`,
// `PauseFocus::OfServices`), which this object fills when it registers.
class Initer : public engine::Component {
  public:
    Initer();
    ~Initer() override;

    // The registered services object of the engine at work (engine::Engine::AtWork), or null
    // before start-up / after it was destroyed.
    static Initer* Instance();

    // The current language, kept here and reached by the rest of the game through
    // `CurrentLanguage` (its changes are broadcast there).
    Language CurrentLanguage() const { return _language.Get(); }
    // The sound switch and the volumes; their changes are broadcast on `Sound().Changed`.
    SoundSetting& Sound() { return _sound; }
    bool IsSound() const { return _sound.IsOn(); }
    float Volume(SoundVolumes::Kind kind) const { return _sound.Volume(kind); }
    void SetVolume(SoundVolumes::Kind kind, float value) { _sound.SetVolume(kind, value); }
    bool IsReady() const { return _isReady; }
    ::SaveLoad& SaveLoad() { return *_saveLoad; }
    // The services beside this one; null once a service is gone (never in a checked scene).
    ::AdController* AdController() const { return _adController.Get(); }
    ::SceneLoader* SceneLoader() const { return _sceneLoader.Get(); }
    ::PauseFocus* PauseFocus() const { return _pauseFocus.Get(); }

    void ChangeIsSound() { _sound.Toggle(); }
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

    ::CurrentLanguage _language;
    std::unique_ptr<::SaveLoad> _saveLoad;
    SoundSetting _sound;
    bool _isReady = false;
};
