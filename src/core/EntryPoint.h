#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "audio/AudioPooler.h"
#include "core/GamePlayController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "hud/PassportButtonMB.h"
#include "hud/PassportMB.h"
#include "hud/ScannerMB.h"
#include "hud/Subtitles.h"
#include "hud/TimerMB.h"
#include "hud/TreatsPlateMB.h"
#include "hud/WalletMB.h"
#include "panels/CompleteDayPanel.h"
#include "panels/GameOverPanel.h"
#include "panels/PauseMenu.h"
#include "panels/WinPanel.h"
#include "save/Progress.h"
#include "shop/Headshaker.h"
#include "shop/ItemsManager.h"
#include "shop/SwingingItem.h"

class SaveLoad;

// The gameplay scene's root: registers as the scene's one instance, takes the progress store
// from the services object and holds the references through which the scene's components reach
// each other.
class EntryPoint : public engine::Component {
  public:
    // The scene's references, authored in the gameplay layout.
    class Ref {
      public:
        engine::Ref<::GamePlayController> GamePlayController;
        engine::Ref<WalletMB> Wallet;
        engine::Ref<TimerMB> Timer;
        engine::Ref<engine::Button> EntryButton;  // lets the guest in; optional
        engine::Ref<engine::Button> EndButton;    // sends the guest away; optional
        engine::Ref<::Subtitles> Subtitles;       // optional
        engine::Ref<ScannerMB> Scanner;
        // The large and the small passport; optional, so a scene without passports still builds.
        engine::Ref<PassportMB> PasportView;
        engine::Ref<PassportButtonMB> PasportViewButton;
        engine::Ref<TreatsPlateMB> TreatsPlate;  // optional
        engine::Ref<engine::SceneObject> BG;     // optional
        // The rest are optional too, so that a scene with only part of the night still builds.
        engine::Ref<engine::Button> PauseButton;
        engine::RefList<engine::Button> SoundButtons;  // get the click sound
        engine::Ref<::AudioPooler> AudioPooler;
        engine::Ref<::GameOverPanel> GameOverPanel;        // a false guest let in
        engine::Ref<::GameOverPanel> GameOverPanelGopnik;  // the bullies' demand not covered
        engine::Ref<::CompleteDayPanel> CompleteDayPanel;
        engine::Ref<::WinPanel> WinPanel;
        engine::Ref<::PauseMenu> PauseMenu;
        engine::Ref<::ItemsManager> ItemsManager;
        engine::Ref<engine::SceneObject> AddMoneyButton;  // offered at each night start
        engine::Ref<::SwingingItem> SwingingItem;
        std::string GoldSprite;  // picture: the money icon of a decoration's buy button
        std::string AdSprite;    // picture: its advertisement icon
        engine::Ref<::Headshaker> Headshaker;  // the room's bobblehead

        void Describe(engine::FieldVisitor& fields);
    };

    // The registered root of the engine at work (engine::Engine::AtWork), or null; a destroyed
    // root counts as absent.
    static EntryPoint* Instance();
    // The session controller of the registered root, or null.
    static ::GamePlayController* Controller();

    Ref Refs;
    ::SaveLoad* SaveLoad() const { return _saveLoad; }
    const std::shared_ptr<::Progress>& Progress() const { return _progress; }

    // Takes the store's in-memory record.
    void SetProgress();
    // A purchase with the night's money. When the wallet cannot pay the price nothing happens and
    // it says false; otherwise `add` adds the item, the price leaves the wallet, the money goes
    // into the saved session and the progress is saved at once.
    bool Buy(std::int32_t price, const std::function<void()>& add);
    // The registration of a new root; the instruments are given the controller's run to show.
    void Init();
    // The wallet, the timer, the scanner and the treat stacks show the controller's run.
    void ShowRun();
    // The language broadcast's handler: the passports and the line on the subtitles (a visiting
    // character's, or the guest's at the door) are shown again in the language now current.
    void ChangeLanguage();

    void Describe(engine::FieldVisitor& fields) override;

  protected:
    void Awake() override;

  private:
    ::SaveLoad* _saveLoad = nullptr;
    std::shared_ptr<::Progress> _progress;
};
