#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "localization/Translation.h"

// The decoration shop between nights: opens and closes the shop's controls and starts the next
// night from its button.
//
// Still to come with the decoration slots and their catalogues: the seven slots (`BannerItem1`
// ... `HeadshakerItem`, keyed by `ItemsID`) and the catalogues `Banners`, `Backgrounds`,
// `Windows`, `Speakers`, `SwingingItems` and `Headshakers`; each slot initialised with its key
// and catalogue when the shop is created; `ShowBuy` first showing every slot's browse and buy
// buttons; `HideBuy` first hiding them and then, per slot, keeping a bought entry as the saved
// choice or returning the slot to it, before its one save.
class ItemsManager : public engine::Component {
  public:
    std::vector<Translation> BuyText;             // a slot's buy caption for an entry an ad unlocks
    std::vector<Translation> ScarcityText;        // a slot's buy caption when the money falls short
    engine::RefList<engine::Button> ButtonsShow;  // shown only while the shop is open
    engine::RefList<engine::Button> ButtonsHide;  // disabled (still visible) while it is open
    engine::RefList<engine::SceneObject> ObjectsShow;  // shown only while the shop is open
    engine::RefList<engine::SceneObject> ObjectsHide;  // hidden while the shop is open
    engine::Ref<engine::Button> NextDayButton;         // leaves the shop for the next night

    // Opens the shop. An object in both object lists ends hidden.
    void ShowBuy();
    // Closes the shop and saves the progress once. An object in both object lists ends hidden.
    void HideBuy();

    void Describe(engine::FieldVisitor& fields) override;

  protected:
    // Listens to the next-night button.
    void Awake() override;

  private:
    // The next-night button: the session controller starts the night, then an interstitial.
    void NextDay();
};
