/*
 * Presents a lost night's ending and holds the time scale at zero until the panel is disabled.
 * TrySetCFG sets the text, picture and voice, called either from outside or by OnEnable when the
 * panel has its own Ending, and OnEnable then plays the voice. Restart goes through the scene
 * loader, while Continue resets the game over on the followed night after a rewarded
 * advertisement.
 */
#include "panels/GameOverPanel.h"

#include "ads/AdController.h"
#include "audio/AudioPooler.h"
#include "audio/SoundSetting.h"
#include "core/Night.h"
#include "core/Tool.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "localization/CurrentLanguage.h"
#include "panels/SceneLoader.h"
#include "room/EntryPoint.h"

void GameOverPanel::Describe(engine::FieldVisitor& fields) {
    fields.Field("ContinueButton", ContinueButton, engine::Need::Optional);
    fields.Field("RestartButton", RestartButton);
    fields.Clip("GopnikVoice", GopnikVoice);
    fields.Record("Ending", Ending);
    fields.Field("View", View);
    fields.Field("Description", Description);
    fields.Field("LocText", LocText);
    fields.Operation("Restart", [this] { Restart(); });
    fields.Operation("Continue", [this] { Continue(); });
}

void GameOverPanel::Awake() {
    if (!AudioSource) {
        AudioSource = &Object().AddComponent<engine::AudioPlayer>();
    }
    OnClick(RestartButton.Get(), [this] { Restart(); });
    OnClick(ContinueButton.Get(), [this] { Continue(); });
    if (SoundSetting* sound = SoundSetting::Instance()) {
        // A change of the sound setting also reaches a voice line that is already playing.
        Listen(sound->Changed, [this] { ApplySound(); });
    }
}

void GameOverPanel::TrySetCFG(const EndingCFG& cfg) {
    // An ending without a description is replaced as a whole, picture and voice included.
    const Night* controller = _night.Get();
    // A configuration with a picture but no descriptions therefore shows the default ending's
    // picture. With no night to ask, the given one is used even when empty.
    const EndingCFG& source = !cfg.Descriptions.empty() || controller == nullptr
                                  ? cfg
                                  : controller->Settings().DefaultEnding;
    const Language language = CurrentLanguage::OrEnglish();
    if (Description) {
        Description->SetText(
            Tool::CheckedLanguageOrDefault(source.Descriptions, language, Language::English));
    }
    if (LocText) {
        LocText->SetTranslations(source.Descriptions);
    }
    if (View) {
        View->picture = source.Sprite;
    }
    GopnikVoice = Tool::CheckedLanguageOrDefault(source.AudioClip, language, Language::English);
}

void GameOverPanel::OnEnable() {
    // Runs on each showing, so the current language is picked up, and it overrides an ending set
    // earlier through TrySetCFG.
    if (!Ending.Descriptions.empty()) {
        TrySetCFG(Ending);
    }
    if (ContinueButton) {
        ContinueButton->interactable = true;
    }
    if (EntryPoint* root = EntryPoint::Instance(); root != nullptr && root->Refs.AudioPooler) {
        root->Refs.AudioPooler->WrongPlay();
    }
    if (GopnikVoice && AudioSource) {
        AudioSource->clip = GopnikVoice;
        // Set before Play, so that the line starts at the right volume.
        ApplySound();
        AudioSource->Play();
    }
    // The game stands still; sound goes on.
    GetEngine().Time().SetTimeScale(0.0f);
}

void GameOverPanel::OnDisable() {
    GetEngine().Time().SetTimeScale(1.0f);
}

void GameOverPanel::OnDestroy() {
    // Stops the tweens of the whole engine registry, not just this panel's.
    GetEngine().Tweens().KillAll();
}

void GameOverPanel::ApplySound() {
    if (AudioSource) {
        AudioSource->volume = SoundSetting::Audible(SoundVolumes::Kind::Voice, 1.0f);
    }
}

void GameOverPanel::Restart() {
    // Nothing is saved: the reloaded scene starts the night from the last save.
    if (SceneLoader* loader = SceneLoader::OfServices()) {
        loader->Restart();
    }
    if (AdController* ads = AdController::OfServices()) {
        ads->ShowInterstitial();
    }
}

void GameOverPanel::Continue() {
    AdController* ads = AdController::OfServices();
    // Without an ad service the panel stays open and the night stays lost.
    if (ads == nullptr) {
        return;
    }
    ads->ShowRewarded(WhileAlive([this] {
        if (Night* controller = _night.Get()) {
            // The game over is reset before the panel closes, so that time does not run again on a
            // night still marked as lost.
            controller->ResetGameOver();
        }
        Object().SetActive(false);  // which lets time run again
    }));
}

void GameOverPanel::Follow(Night& night) {
    _night = &night;
}
