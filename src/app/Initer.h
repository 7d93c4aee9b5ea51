#pragma once

#include <memory>

#include "engine/event/Broadcast.h"
#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"
#include "localization/Language.h"

class AdController;
class PauseFocus;
class SaveLoad;
class SceneLoader;

// The application services object: lives from the start scene to the end of the process and holds
// what every scene shares — language, sound flag, saved progress, ads and scene loading.
class Initer : public engine::Component {
  public:
    Initer();
    ~Initer() override;

    // The registered services object, or null before start-up / after it was destroyed.
    static Initer* Instance();

    engine::Broadcast<Language> ChangeLanguageAction;
    engine::Broadcast<> ChangeSound;

    Language CurrentLanguage() const { return _currentLanguage; }
    bool IsSound() const { return _isSound; }
    bool IsReady() const { return _isReady; }
    ::SaveLoad& SaveLoad() { return *_saveLoad; }
    ::AdController& AdController() { return *_adController; }
    ::SceneLoader& SceneLoader() { return *_sceneLoader; }
    ::PauseFocus& PauseFocus() { return *_pauseFocus; }

    void ChangeIsSound();
    void ChangeLanguage(Language language);
    void GameReady();

    // The start-language rule: the device language when it is German, Russian, Spanish or
    // Turkish, English otherwise.
    static Language SelectStartLanguage(Language deviceLanguage);

    // Authored references, filled by the start scene's builder.
    ::AdController* _adController = nullptr;
    ::SceneLoader* _sceneLoader = nullptr;
    ::PauseFocus* _pauseFocus = nullptr;

  protected:
    void Awake() override;

  private:
    void OnPluginReady();
    Language DeviceLanguage() const;

    Language _currentLanguage = Language::English;
    std::unique_ptr<::SaveLoad> _saveLoad;
    bool _isSound = true;
    bool _isReady = false;
};
