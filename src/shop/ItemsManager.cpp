#include "shop/ItemsManager.h"

#include "ads/AdController.h"
#include "app/Initer.h"
#include "core/EntryPoint.h"
#include "core/GamePlayController.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "localization/TranslationsField.h"
#include "save/SaveLoad.h"

namespace {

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

void ShowObjects(engine::RefList<engine::SceneObject>& objects, bool shown) {
    for (const auto& object : objects) {
        if (object) {
            object->SetActive(shown);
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
    fields.Field("NextDayButton", NextDayButton);
    fields.Operation("ShowBuy", [this] { ShowBuy(); });
    fields.Operation("HideBuy", [this] { HideBuy(); });
}

void ItemsManager::Awake() {
    OnClick(NextDayButton.Get(), [this] { NextDay(); });
}

void ItemsManager::ShowBuy() {
    ShowButtons(ButtonsShow, true);
    EnableButtons(ButtonsHide, false);
    ShowObjects(ObjectsShow, true);
    ShowObjects(ObjectsHide, false);
}

void ItemsManager::HideBuy() {
    ShowButtons(ButtonsShow, false);
    EnableButtons(ButtonsHide, true);
    ShowObjects(ObjectsHide, true);
    ShowObjects(ObjectsShow, false);
    if (EntryPoint* root = EntryPoint::Instance(); root != nullptr && root->SaveLoad() != nullptr) {
        root->SaveLoad()->SaveProgress();
    }
}

void ItemsManager::NextDay() {
    if (GamePlayController* controller = EntryPoint::Controller()) {
        controller->NextDay();
    }
    if (Initer* services = Initer::Instance(); services != nullptr && services->AdController()) {
        services->AdController()->ShowInterstitial();
    }
}
