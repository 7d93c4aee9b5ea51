/*
 * Holds the time scale at zero while the panel is enabled and pays Reward into the wallet when a
 * rewarded advertisement reports success. Button and layout operation both lead to
 * ShowAdvertisement, and GiveReward runs only as its callback.
 */
#include "panels/AddMoneyPanel.h"

#include "ads/AdController.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "hud/WalletMB.h"
#include "room/EntryPoint.h"

void AddMoneyPanel::Describe(engine::FieldVisitor& fields) {
    fields.Field("AddMoneyButton", AddMoneyButton);
    fields.Field("Reward", Reward);
    fields.Operation("ShowAdvertisement", [this] { ShowAdvertisement(); });
}

void AddMoneyPanel::Awake() {
    OnClick(AddMoneyButton.Get(), [this] { ShowAdvertisement(); });
}

void AddMoneyPanel::OnEnable() {
    GetEngine().Time().SetTimeScale(0.0f);
}

void AddMoneyPanel::OnDisable() {
    GetEngine().Time().SetTimeScale(1.0f);
}

void AddMoneyPanel::ShowAdvertisement() {
    if (AdController* ads = AdController::OfServices()) {
        ads->ShowRewarded(WhileAlive([this] { GiveReward(); }));
    }
}

void AddMoneyPanel::GiveReward() {
    // Closing comes before the root check, so that OnDisable sets time running again even when
    // there is no wallet to pay into.
    Object().SetActive(false);
    EntryPoint* root = EntryPoint::Instance();
    if (root == nullptr) {
        return;
    }
    // Saved with the next save, not now.
    if (root->Refs.Wallet) {
        root->Refs.Wallet->Add(Reward, "Advert");
    }
    if (root->Refs.AddMoneyButton) {
        root->Refs.AddMoneyButton->SetActive(false);
    }
}
