#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "localization/Translation.h"
#include "shop/CustomItem.h"
#include "shop/HeadShakerCFG.h"
#include "shop/Headshaker.h"
#include "shop/Item.h"

class Night;

// The decoration shop between nights: owns the room's seven decoration slots, their catalogues
// and their keys in the saved progress; opens and closes the shop's controls and the slots'
// buttons, and starts the next night from its button.
class ItemsManager : public engine::Component {
  public:
    // Starts the next night of `night` from the shop.
    void Follow(Night& night);
    std::vector<Translation> BuyText;             // a slot's buy caption for an entry an ad unlocks
    std::vector<Translation> ScarcityText;        // a slot's buy caption when the money falls short
    engine::RefList<engine::Button> ButtonsShow;  // shown only while the shop is open
    engine::RefList<engine::Button> ButtonsHide;  // disabled (still visible) while it is open
    engine::RefList<engine::SceneObject> ObjectsShow;  // shown only while the shop is open
    engine::RefList<engine::SceneObject> ObjectsHide;  // hidden while the shop is open
    // Controls of the night that do nothing in the shop: dimmed while it is open.
    engine::RefList<engine::FadeGroup> DimmedInShop;
    float DimmedAlpha = 0.4f;
    engine::Ref<engine::Button> NextDayButton;  // leaves the shop for the next night

    // The catalogues; both banner slots browse `Banners`.
    std::vector<Item> Banners;
    std::vector<Item> Backgrounds;
    std::vector<Item> Windows;
    std::vector<Item> Speakers;
    std::vector<Item> SwingingItems;
    std::vector<HeadShakerCFG> Headshakers;
    // The slots, in the order every operation takes them. Each is optional, so that a scene with
    // fewer decorations still builds; a missing slot is skipped.
    engine::Ref<CustomItem> BannerItem1;
    engine::Ref<CustomItem> BannerItem2;
    engine::Ref<CustomItem> BackgroundItem;
    engine::Ref<CustomItem> WindowItem;
    engine::Ref<CustomItem> SpeakerItem;
    engine::Ref<CustomItem> SwingingItem;
    engine::Ref<Headshaker> HeadshakerItem;

    // Opens the shop: the slots' buttons first. An object in both object lists ends hidden.
    void ShowBuy();
    // Closes the shop: each slot keeps an owned entry it shows as its saved choice, or returns
    // from a preview to its saved choice; then the progress is saved once. An object in both
    // object lists ends hidden.
    void HideBuy();

    void Describe(engine::FieldVisitor& fields) override;
    // A negative price in a catalogue.
    void CheckAuthored(std::vector<std::string>& problems) const override;

  protected:
    // Listens to the next-night button, then binds every slot to its key and catalogue.
    void Awake() override;

  private:
    engine::Weak<Night> _night;
    // The slots present, in slot order.
    std::vector<CustomItem*> Slots() const;

    // The next-night button: the session controller starts the night, then an interstitial.
    void NextDay();
};
