/*
 * Runs one decoration slot of the shop, from its saved choice through browsing to buying. Init
 * with a key and a catalogue must come first: it finds or creates the saved record, copies the
 * purchases and connects the buttons. The arrows move _currentIndex and hand it to SetView, which
 * either stores an owned entry as the choice and saves, or previews the entry with its price. Buy
 * then takes the money path or the advertisement path, and both end in AddPurchase, which keeps
 * the slot's copy and the record in step.
 */
#include "shop/CustomItem.h"

#include <algorithm>

#include "ads/AdController.h"
#include "core/Tool.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "hud/WalletMB.h"
#include "localization/CurrentLanguage.h"
#include "room/EntryPoint.h"
#include "save/SaveLoad.h"
#include "shop/ItemsManager.h"

namespace {

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void AddOnce(std::vector<std::int32_t>& list, std::int32_t value) {
    if (!Contains(list, value)) {
        list.push_back(value);
    }
}

void Log(engine::Engine& engine, const std::string& line) {
    engine.Logger().Write(line);
}

}  // namespace

void CustomItem::Describe(engine::FieldVisitor& fields) {
    fields.Field("View", View);
    fields.Field("GoldView", GoldView);
    fields.Field("NextButton", NextButton);
    fields.Field("PreviousButton", PreviousButton);
    fields.Field("BuyButton", BuyButton);
    fields.Field("BuyText", BuyText);
    fields.Field("Caption", Caption, engine::Need::Optional);
}

// Reports the slot's own values, not the record's, so `index` may be a preview that was never
// saved.
void CustomItem::DescribeState(engine::Json& state) const {
    state["ID"] = ID;
    state["index"] = _currentIndex;
    state["owned"] = _purchasedIndices;
}

// Searches the list by key on each call, and the first match wins. The pointer leads into the
// progress itself, so a write through it is what the next save stores.
Shop::Item* CustomItem::Record() const {
    const EntryPoint* root = EntryPoint::Instance();
    if (root == nullptr || !root->Progress()) {
        return nullptr;
    }
    for (Shop::Item& item : root->Progress()->Shop.Items) {
        if (item.ID == ID) {
            return &item;
        }
    }
    return nullptr;
}

// The order matters: Record() needs the key, and SavedIndex() needs both the key and the
// catalogue. An empty `sprites` leaves the present catalogue in place.
void CustomItem::Init(const std::string& id, const std::vector<Item>& sprites) {
    ID = id;
    if (!sprites.empty()) {
        Sprites = sprites;
    }
    if (Record() == nullptr) {
        // Record() is also null when there is no root or no progress; only a missing record in
        // existing progress is filled in.
        if (const EntryPoint* root = EntryPoint::Instance(); root != nullptr && root->Progress()) {
            root->Progress()->Shop.Items.emplace_back(ID);
            Log(GetEngine(), "Shop: the saved shop has no record for " + ID +
                                 "; a fresh one is kept and written with the next save");
        }
    }
    // Looked up again because the record may have been added just above. It is still null without
    // progress, and the slot then starts at entry 0 with no purchases.
    const Shop::Item* record = Record();
    if (Sprites.empty()) {
        Log(GetEngine(),
            "Shop: " + ID + " has no decorations in its catalogue; it keeps its authored picture");
    } else if (record != nullptr && !InCatalogue(record->SaveIndex)) {
        Log(GetEngine(), "Shop: " + ID + " has no entry " + std::to_string(record->SaveIndex) +
                             " in its catalogue of " + std::to_string(Sprites.size()) +
                             "; it shows entry 0 until the player chooses anew");
    }
    _currentIndex = SavedIndex();
    // This is a copy, so later purchases have to be added both here and to the record.
    _purchasedIndices = record != nullptr ? record->PurchasedIndices : std::vector<std::int32_t>{};
    if (!Sprites.empty()) {
        SetViewSprite(_currentIndex);
        ShowBuyButton(false);
    }
    // A repeated Init must not connect the buttons again, or one tap on an arrow would move two
    // entries.
    if (!_subscribed) {
        _subscribed = true;
        OnClick(NextButton.Get(), [this] { NextView(); });
        OnClick(PreviousButton.Get(), [this] { PreviousView(); });
        OnClick(BuyButton.Get(), [this] { Buy(); });
    }
}

// Drops a preview by reading the record again: with 2 saved and 4 on show, the slot goes back to
// 2. The purchases are not reread.
void CustomItem::Init() {
    _currentIndex = SavedIndex();
    if (!Sprites.empty()) {
        SetViewSprite(_currentIndex);
        ShowBuyButton(false);
    }
}

// Only the result falls back, the record is not corrected: a saved 7 in a catalogue of 5 gives 0
// while the record still holds 7. An empty catalogue gives 0 as well.
std::int32_t CustomItem::SavedIndex() const {
    const Shop::Item* record = Record();
    const std::int32_t saved = record != nullptr ? record->SaveIndex : 0;
    return InCatalogue(saved) ? saved : 0;
}

bool CustomItem::InCatalogue(std::int32_t index) const {
    // The sign is tested first, because a negative index cast to size_t would become a huge
    // number.
    return index >= 0 && static_cast<std::size_t>(index) < Sprites.size();
}

bool CustomItem::Owned(std::int32_t index) const {
    return index == 0 || Contains(_purchasedIndices, index);
}

bool CustomItem::CheckCurrentIitemPurchased() const {
    return _currentIndex != 0 && Contains(_purchasedIndices, _currentIndex);
}

void CustomItem::ShowButtons() {
    for (const engine::Ref<engine::Button>* arrow : {&NextButton, &PreviousButton}) {
        if (*arrow) {
            (*arrow)->Object().SetActive(true);
        }
    }
    if (Caption) {
        Caption->SetActive(true);
    }
    const bool offered = InCatalogue(_currentIndex) && !Owned(_currentIndex);
    ShowBuyButton(offered);
    // Looks at ownership, not money, so a button dimmed by a failed purchase is lit again here.
    if (BuyButton) {
        BuyButton->interactable = offered;
    }
}

void CustomItem::HideButtons() {
    for (const engine::Ref<engine::Button>* button : {&NextButton, &PreviousButton, &BuyButton}) {
        if (*button) {
            (*button)->Object().SetActive(false);
        }
    }
    if (Caption) {
        Caption->SetActive(false);
    }
}

void CustomItem::NextView() {
    if (Sprites.empty()) {
        return;
    }
    // Wraps past the end: in a catalogue of 3, index 2 becomes 3, which is outside, and so 0.
    _currentIndex += 1;
    if (!InCatalogue(_currentIndex)) {
        _currentIndex = 0;
    }
    SetView(_currentIndex);
}

void CustomItem::PreviousView() {
    if (Sprites.empty()) {
        return;
    }
    // Wraps the other way: in a catalogue of 3, index 0 becomes -1, which is outside, and so 2.
    // The empty catalogue has to be turned away above, since its last index would be -1.
    _currentIndex -= 1;
    if (!InCatalogue(_currentIndex)) {
        _currentIndex = static_cast<std::int32_t>(Sprites.size()) - 1;
    }
    SetView(_currentIndex);
}

void CustomItem::SetViewSprite(std::int32_t index) {
    if (View && InCatalogue(index)) {
        View->picture = Sprites[static_cast<std::size_t>(index)].Sprite;
    }
}

// Callers set _currentIndex before the call. Picture, ownership and price go by `index` but the
// stored choice by _currentIndex, so the two must be equal.
void CustomItem::SetView(std::int32_t index) {
    if (!InCatalogue(index)) {
        return;
    }
    SetViewSprite(index);
    if (Owned(index)) {
        ShowBuyButton(false);
        if (Shop::Item* record = Record()) {
            record->SaveIndex = _currentIndex;
        }
        SaveProgress();
        return;
    }
    ShowBuyButton(true);
    if (BuyButton) {
        // Undoes the dimming that a failed purchase may have left from the entry shown before.
        BuyButton->interactable = true;
    }
    const EntryPoint* root = EntryPoint::Instance();
    const std::int32_t price = Sprites[static_cast<std::size_t>(index)].Price;
    // A negative price is refused by the content check; one that slips by is never paid out.
    if (price > 0) {
        if (BuyText) {
            BuyText->SetText(std::to_string(price));
        }
        if (GoldView && root != nullptr) {
            GoldView->picture = root->Refs.GoldSprite;
        }
        return;
    }
    // Reached when the price is not positive: the button carries the buy text in the current
    // language, with English as the fall-back, and the advertisement icon. A price of 50 would
    // have returned above with "50" and the money icon.
    if (BuyText && root != nullptr && root->Refs.ItemsManager) {
        BuyText->SetText(Tool::CheckedLanguageOrDefault(
            root->Refs.ItemsManager->BuyText, CurrentLanguage::OrEnglish(), Language::English));
    }
    if (GoldView && root != nullptr) {
        GoldView->picture = root->Refs.AdSprite;
    }
}

void CustomItem::Buy() {
    // Stops a further tap on an entry already bought from paying twice.
    if (!InCatalogue(_currentIndex) || Owned(_currentIndex)) {
        return;
    }
    const std::int32_t price = Sprites[static_cast<std::size_t>(_currentIndex)].Price;
    if (price <= 0) {
        Log(GetEngine(), "Реклама за награду");
        if (AdController* ads = AdController::OfServices()) {
            // The ad service outlives the scene: a reward that comes after this slot is gone is
            // lost.
            ads->ShowRewarded(WhileAlive([this] { OnBuyRewarded(); }));
        }
        return;
    }
    EntryPoint* root = EntryPoint::Instance();
    // The purchase is recorded in the callback, while the returned value only decides whether the
    // button is dimmed. Without a root nothing is bought and the button dims too.
    const bool bought = root != nullptr && root->Buy(price, [this] {
        ShowBuyButton(false);
        AddPurchase();
    });
    if (bought) {
        return;
    }
    // Out of reach: the price stays, on a dimmed button, until the next browse.
    if (BuyButton) {
        BuyButton->interactable = false;
    }
}

void CustomItem::OnBuyRewarded() {
    ShowBuyButton(false);
    // Must precede the save, so that the new purchase is in the record when it is written.
    AddPurchase();
    SaveProgress();
}

// Owned() reads the slot's copy and the save holds the record's list, so both are updated. Without
// a record the purchase is known to this slot alone.
void CustomItem::AddPurchase() {
    if (_currentIndex == 0) {
        return;  // owned without purchase, never stored
    }
    AddOnce(_purchasedIndices, _currentIndex);
    if (Shop::Item* record = Record()) {
        AddOnce(record->PurchasedIndices, _currentIndex);
    }
}

// Switches the whole button object on or off; dimming is separate and goes through `interactable`.
void CustomItem::ShowBuyButton(bool shown) {
    if (BuyButton) {
        BuyButton->Object().SetActive(shown);
    }
}

void CustomItem::SaveProgress() {
    if (const EntryPoint* root = EntryPoint::Instance(); root != nullptr && root->SaveLoad()) {
        root->SaveLoad()->SaveProgress();
    }
}
