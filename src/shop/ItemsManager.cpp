/*
 * Opens and closes the decoration shop around seven optional slots. Awake binds each slot present
 * to its save key and catalogue; ShowBuy and HideBuy then walk the same slots through Slots(),
 * which leaves out the missing ones. The two calls work on the same lists of buttons, objects and
 * fade groups and undo each other's switches. Closing also settles what each slot shows, owned or
 * only previewed, before a single save. The next-night button goes to the night handed over by
 * Follow, then to the advertisements.
 */
#include "shop/ItemsManager.h"

#include "ads/AdController.h"
#include "core/Night.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "localization/TranslationsField.h"
#include "room/EntryPoint.h"
#include "save/SaveLoad.h"
#include "shop/ItemsID.h"
#include "shop/SwingingItem.h"

namespace {

// Switches the button's whole scene object on or off, whereas EnableButtons leaves the object
// alone and switches only the button. Unbound entries are skipped in both.
void ShowButtons(engine::RefList<engine::Button>& buttons, bool shown) {
    for (const auto& button : buttons) {
        if (button) {
            button->Object().SetActive(shown);
        }
    }
}

void EnableButtons(engine::RefList<engine::Button>& buttons, bool enabled) {
    for (const auto& button : buttons) {
        if (button) {
            button->SetEnabled(enabled);
        }
    }
}

void Dim(engine::RefList<engine::FadeGroup>& groups, float alpha) {
    for (const auto& group : groups) {
        if (group) {
            group->alpha = alpha;
        }
    }
}

void ShowObjects(engine::RefList<engine::SceneObject>& objects, bool shown) {
    for (const auto& object : objects) {
        if (object) {
            object->SetActive(shown);
        }
    }
}

// A template because the catalogues hold two entry types, Item and HeadShakerCFG; all it needs of
// an entry is its Price. A third window priced -5 is reported as Windows[2].Price, while a price
// of 0 passes. The loop goes on after a bad entry, so one check reports them all.
template <class Entry>
void CheckPrices(const char* catalogue, const std::vector<Entry>& entries,
                 std::vector<std::string>& problems) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].Price < 0) {
            problems.push_back(std::string(catalogue) + "[" + std::to_string(i) +
                               "].Price: " + std::to_string(entries[i].Price) +
                               " is negative; a price is 0 (for an advertisement) or more");
        }
    }
}

}  // namespace

void ItemsManager::Describe(engine::FieldVisitor& fields) {
    TranslationsField buyText(BuyText);
    TranslationsField scarcityText(ScarcityText);
    fields.Field("BuyText", buyText);
    fields.Field("ScarcityText", scarcityText);
    fields.Field("ButtonsShow", ButtonsShow);
    fields.Field("ButtonsHide", ButtonsHide);
    fields.Field("ObjectsShow", ObjectsShow);
    fields.Field("ObjectsHide", ObjectsHide);
    fields.Field("DimmedInShop", DimmedInShop);
    fields.Field("DimmedAlpha", DimmedAlpha);
    fields.Field("NextDayButton", NextDayButton);
    fields.Records("Banners", Banners);
    fields.Records("Backgrounds", Backgrounds);
    fields.Records("Windows", Windows);
    fields.Records("Speakers", Speakers);
    fields.Records("SwingingItems", SwingingItems);
    fields.Records("Headshakers", Headshakers);
    fields.Field("BannerItem1", BannerItem1, engine::Need::Optional);
    fields.Field("BannerItem2", BannerItem2, engine::Need::Optional);
    fields.Field("BackgroundItem", BackgroundItem, engine::Need::Optional);
    fields.Field("WindowItem", WindowItem, engine::Need::Optional);
    fields.Field("SpeakerItem", SpeakerItem, engine::Need::Optional);
    fields.Field("SwingingItem", SwingingItem, engine::Need::Optional);
    fields.Field("HeadshakerItem", HeadshakerItem, engine::Need::Optional);
    fields.Operation("ShowBuy", [this] { ShowBuy(); });
    fields.Operation("HideBuy", [this] { HideBuy(); });
}

void ItemsManager::CheckAuthored(std::vector<std::string>& problems) const {
    CheckPrices("Banners", Banners, problems);
    CheckPrices("Backgrounds", Backgrounds, problems);
    CheckPrices("Windows", Windows, problems);
    CheckPrices("Speakers", Speakers, problems);
    CheckPrices("SwingingItems", SwingingItems, problems);
    CheckPrices("Headshakers", Headshakers, problems);
}

void ItemsManager::Awake() {
    OnClick(NextDayButton.Get(), [this] { NextDay(); });
    struct Binding {
        CustomItem* slot;
        const std::string& key;
        const std::vector<Item>& catalogue;
    };
    // Both banner slots share one catalogue but have separate keys, so their choices are saved
    // apart.
    const Binding bindings[] = {
        {BannerItem1.Get(), ItemsID::BannerItem1, Banners},
        {BannerItem2.Get(), ItemsID::BannerItem2, Banners},
        {BackgroundItem.Get(), ItemsID::BackgroundItem, Backgrounds},
        {WindowItem.Get(), ItemsID::WindowItem, Windows},
        {SpeakerItem.Get(), ItemsID::SpeakerItem, Speakers},
        {SwingingItem.Get(), ItemsID::SwingingItem, SwingingItems},
    };
    for (const Binding& binding : bindings) {
        if (binding.slot != nullptr) {
            binding.slot->Init(binding.key, binding.catalogue);
        }
    }
    // Bound outside the table, since its catalogue holds HeadShakerCFG entries and a Binding can
    // refer only to a list of Item.
    if (HeadshakerItem) {
        HeadshakerItem->Init(ItemsID::HeadshakerItem, Headshakers);
    }
}

std::vector<CustomItem*> ItemsManager::Slots() const {
    std::vector<CustomItem*> slots;
    // The headshaker has its own type, so its pointer is cast to give the list one element type; a
    // null pointer stays null through the cast and is dropped below.
    for (CustomItem* slot :
         {BannerItem1.Get(), BannerItem2.Get(), BackgroundItem.Get(), WindowItem.Get(),
          SpeakerItem.Get(), SwingingItem.Get(), static_cast<CustomItem*>(HeadshakerItem.Get())}) {
        if (slot != nullptr) {
            slots.push_back(slot);
        }
    }
    return slots;
}

void ItemsManager::ShowBuy() {
    for (CustomItem* slot : Slots()) {
        slot->ShowButtons();
    }
    ShowButtons(ButtonsShow, true);
    EnableButtons(ButtonsHide, false);
    // Showing comes before hiding, so that the second call decides for an object in both lists.
    ShowObjects(ObjectsShow, true);
    ShowObjects(ObjectsHide, false);
    Dim(DimmedInShop, DimmedAlpha);
    // The shop is where the player looks at the decorations: the swing goes on, whatever stopped
    // it before.
    if (EntryPoint* root = EntryPoint::Instance(); root != nullptr && root->Refs.SwingingItem) {
        root->Refs.SwingingItem->KeepSwinging();
    }
}

void ItemsManager::HideBuy() {
    const std::vector<CustomItem*> slots = Slots();
    for (CustomItem* slot : slots) {
        slot->HideButtons();
    }
    ShowButtons(ButtonsShow, false);
    EnableButtons(ButtonsHide, true);
    // The lists swap roles when the shop closes, but hiding still comes last.
    ShowObjects(ObjectsHide, true);
    ShowObjects(ObjectsShow, false);
    // Sets full alpha, not the value a group had before the shop opened.
    Dim(DimmedInShop, 1.0f);
    // Must run before the save, so that the records already hold the settled choices. With saved
    // choice 1, a slot showing owned entry 3 gets SaveIndex 3; if entry 3 is only a preview,
    // Init() brings the slot back to 1.
    for (CustomItem* slot : slots) {
        if (!slot->CheckCurrentIitemPurchased()) {
            slot->Init();
        } else if (Shop::Item* record = slot->Record()) {
            record->SaveIndex = slot->CurrentIndex();
        }
    }
    // Without a root or a store nothing is written, but the shop has already closed by then.
    if (EntryPoint* root = EntryPoint::Instance(); root != nullptr && root->SaveLoad() != nullptr) {
        root->SaveLoad()->SaveProgress();
    }
}

// The two halves are independent: without a night the interstitial is still asked for, and without
// advertisements the night still starts.
void ItemsManager::NextDay() {
    if (Night* controller = _night.Get()) {
        controller->NextDay();
    }
    if (AdController* ads = AdController::OfServices()) {
        ads->ShowInterstitial();
    }
}

void ItemsManager::Follow(Night& night) {
    _night = &night;
}
