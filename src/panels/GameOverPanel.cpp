#include "panels/GameOverPanel.h"

#include "app/Initer.h"
#include "audio/AudioPooler.h"
#include "core/EntryPoint.h"
#include "core/GamePlayController.h"
#include "core/Tool.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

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
    if (Initer* initer = Initer::Instance()) {
        Listen(initer->ChangeSound, [this] { ApplySound(); });
    }
}

void GameOverPanel::TrySetCFG(const EndingCFG& cfg) {
    // An ending without a description is replaced as a whole, picture and voice included.
    const GamePlayController* controller = EntryPoint::Controller();
    const EndingCFG& source = !cfg.Descriptions.empty() || controller == nullptr
                                  ? cfg
                                  : controller->Settings().DefaultEnding;
    const Language language = Initer::CurrentLanguageOrEnglish();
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
    GetEngine().Tweens().KillAll();
}

void GameOverPanel::ApplySound() {
    if (AudioSource) {
        AudioSource->volume = Initer::Audible(SoundVolumes::Kind::Voice, 1.0f);
    }
}

void GameOverPanel::Restart() {
    // Nothing is saved: the reloaded scene starts the night from the last save.
    Initer* initer = Initer::Instance();
    if (initer != nullptr && initer->SceneLoader() != nullptr) {
        initer->SceneLoader()->Restart();
    }
    if (AdController* ads = AdController::OfServices()) {
        ads->ShowInterstitial();
    }
}

void GameOverPanel::Continue() {
    AdController* ads = AdController::OfServices();
    if (ads == nullptr) {
        return;
    }
    ads->ShowRewarded(WhileAlive([this] {
        if (GamePlayController* controller = EntryPoint::Controller()) {
            controller->ResetGameOver();
        }
        Object().SetActive(false);  // which lets time run again
    }));
}
