/*
 * Runs the scanner in a real engine scene and checks what a scan shows, what it costs and when it
 * is refused. The fixture builds the scene from an inline JSON layout, runs one frame so that the
 * scene starts, and keeps plain pointers to the root and the scanner. A test then puts a guest
 * into the session controller, sets charges or money, clicks a button and reads back the signals,
 * texts, wallet and session record. An advertisement counts as watched when the test fires the
 * provider's event.
 */
#include "hud/ScannerMB.h"
#include "hud/WalletMB.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildLayout.h"
#include "QuietOptions.h"
#include "ads/AdController.h"
#include "ads/ScriptedAdMediation.h"
#include "ads/ServicesWithAds.h"
#include "app/Initer.h"
#include "core/GuestCFG.h"
#include "engine/Engine.h"
#include "engine/scene/LayoutLoader.h"
#include "night/GamePlayController.h"
#include "room/EntryPoint.h"
#include "save/SaveLoad.h"
#include "scenes/GameScenes.h"

namespace {

// A scanner in a scene root with its session controller and wallet, beside the services object
// with an ad service over a scripted provider.
class Scanner : public ::testing::Test {
  protected:
    Scanner() : e(Options()) {
        GameScenes::Register(e, GameOptions{});
        Initer& initer = AddServicesWithAds(e, "Initer");
        saves = initer.SaveLoad().OnGameSaved.Connect([this] { ++saved; });

        // In the layout, @Name points a field at the object of that name and @. at the component's
        // own object. The animation object starts inactive, so finding it active later means that
        // a scan turned it on.
        const std::vector<std::string> problems =
            BuildLayout(e, std::make_shared<const engine::Json>(engine::Json::parse(R"({
          "objects": [{"name": "Root", "components": [
              {"type": "EntryPoint", "Refs": {"GamePlayController": "@Controller",
                                              "Wallet": "@Wallet", "Timer": "@Timer",
                                              "Scanner": "@Scanner"}}],
            "children": [
              {"name": "Controller", "components": [{"type": "GamePlayController"}]},
              {"name": "Wallet", "text": {}, "components": [{"type": "WalletMB", "Text": "@."}]},
              {"name": "Timer", "text": {}, "components": [{"type": "TimerMB", "Text": "@."}]},
              {"name": "Scanner", "components": [{"type": "ScannerMB",
                  "TrueSignal": "@True", "FalseSignal": "@False", "ValueText": "@Value",
                  "BuyButton": "@Buy", "ScanButton": "@AdScan", "Button": "@Scan",
                  "Price": 15, "PriceText": "@Price", "ScanAnimator": "@Animation"}],
                "children": [
                  {"name": "True"}, {"name": "False"}, {"name": "Value", "text": {}},
                  {"name": "Buy", "button": {}}, {"name": "AdScan", "button": {}},
                  {"name": "Scan", "button": {}}, {"name": "Price", "text": {}},
                  {"name": "Animation", "active": false, "animator": {"default": "scan",
                      "states": [{"name": "scan", "duration": 1, "loop": false,
                                  "tracks": [{"property": "rotation", "keys": [[0, 0], [1, 90]]}]}]}}
                ]}]}]})")));
        // A gtest ASSERT cannot be used in a constructor, so a bad layout is reported here and the
        // lines below still run.
        EXPECT_EQ(problems, std::vector<std::string>{});
        root = EntryPoint::Instance();
        scanner = root->Refs.Scanner.Get();
        e.Frame(0.01f);
    }

    engine::EngineOptions Options() {
        engine::EngineOptions options = QuietOptions(PARTYDOOR_SOURCE_DIR "/content");
        return WithScriptedAds(options, provider);
    }

    GamePlayController& Controller() {
        // The cast is unchecked; it holds because the layout puts a GamePlayController on the
        // referenced object.
        return static_cast<GamePlayController&>(*root->Refs.GamePlayController);
    }
    void GuestAtTheDoor(bool isTrue) {
        auto guest = std::make_shared<GuestCFG>();
        guest->IsTrue = isTrue;
        Controller().SetInfo(guest);
        Controller().GoToCenter();  // without a door point to hop to, it stands there at once
    }
    // What the signals show: "true", "false", "" (neither) or "both".
    std::string Signal() const {
        const bool t = scanner->TrueSignal->ActiveSelf(), f = scanner->FalseSignal->ActiveSelf();
        return t && f ? "both" : t ? "true" : f ? "false" : "";
    }
    std::string ValueShown() const { return scanner->ValueText->Text(); }
    bool Animating() const {
        return scanner->ScanAnimator->Object().ActiveSelf() &&
               scanner->ScanAnimator->Current() == "scan";
    }
    // With the object switched off first, Animating() after the next scan proves that this scan
    // started the animation.
    void HideAnimation() { scanner->ScanAnimator->Object().SetActive(false); }

    // Must stay declared before e: Options() runs while e is being built and hands provider on to
    // be filled in. Declared later, its nullptr initialiser would run afterwards and wipe the
    // pointer.
    ScriptedAdMediation* provider = nullptr;
    engine::Engine e;
    engine::Connection saves;
    int saved = 0;
    EntryPoint* root = nullptr;
    ScannerMB* scanner = nullptr;
};

// The scene's start reads the saved charges into the scanner (a fresh session's here).
TEST_F(Scanner, StartsWithTheSavedChargesSignalsOffAndItsPriceShown) {
    EXPECT_EQ(scanner->Value(), ::Session{}.ScannerValue);
    // Comparing with to_string works while a fresh session has charges, because a count of 0 is
    // shown as an empty text.
    EXPECT_EQ(ValueShown(), std::to_string(::Session{}.ScannerValue));
    EXPECT_EQ(Signal(), "");
    EXPECT_EQ(scanner->PriceText->Text(), "15");
    EXPECT_TRUE(scanner->Button->interactable);
}

TEST_F(Scanner, AChargedScanShowsTheVerdictSpendsTheLastChargeAndLocksTheButton) {
    struct Row {
        const char* guest;  // "true", "false" or "none"
        const char* signal;
    };
    // With no guest in the session, a scan still spends the charge and gives the false verdict.
    const Row rows[] = {{"true", "true"}, {"false", "false"}, {"none", "false"}};
    for (const Row& row : rows) {
        const std::string guest = row.guest;
        if (guest == "none") {
            Controller().SetInfo(nullptr);
        } else {
            GuestAtTheDoor(guest == "true");
        }
        // The rows share one scene, and the previous row left the count at 0 and the button
        // locked. No Refresh comes between them, so the change of guest and the new charge have to
        // be enough for the next tap to count.
        scanner->SetValue(1);
        HideAnimation();

        scanner->Button->Click();

        EXPECT_EQ(Signal(), row.signal) << row.guest;
        EXPECT_EQ(scanner->Value(), 0) << row.guest;
        EXPECT_EQ(ValueShown(), "") << row.guest;  // no 0 is shown
        EXPECT_FALSE(scanner->Button->interactable) << row.guest;
        EXPECT_TRUE(Animating()) << row.guest;
    }
}

TEST_F(Scanner, WithoutAChargeATapDoesNothing) {
    GuestAtTheDoor(true);
    scanner->SetValue(0);
    const std::string shown = ValueShown();

    // Calls the scan directly instead of clicking, so the refusal has to come from the empty count
    // and not from a locked button.
    scanner->TryScan();

    EXPECT_EQ(shown, "");
    EXPECT_EQ(Signal(), "");
    EXPECT_FALSE(scanner->ScanAnimator->Object().ActiveSelf());
    EXPECT_EQ(scanner->Value(), 0);
}

TEST_F(Scanner, OneChargedScanPerGuestEvenAfterBuyingUntilTheNextGuest) {
    GuestAtTheDoor(false);
    // The count goes 3, then 2 after the first scan, stays 2 on the locked tap, becomes 3 with the
    // purchase, and ends at 2 after the second guest's scan. The 100 in the wallet covers the
    // price of 15, so money does not get in the way.
    scanner->SetValue(3);
    root->Refs.Wallet->SetTextToValue(100);
    scanner->Button->Click();
    scanner->Button->Click();  // ignored: the button is locked
    const std::string afterScans = ValueShown();
    scanner->BuyButton->Click();
    const bool lockedAfterBuying = !scanner->Button->interactable;

    GuestAtTheDoor(true);
    scanner->Refresh();
    const std::string signalAfterRefresh = Signal();
    scanner->Button->Click();

    EXPECT_EQ(afterScans, "2");
    EXPECT_TRUE(lockedAfterBuying);
    EXPECT_EQ(signalAfterRefresh, "");
    EXPECT_EQ(Signal(), "true");
    EXPECT_EQ(scanner->Value(), 2);
}

TEST_F(Scanner, BuyingAChargeNeedsThePriceTakesItAndSavesAtOnce) {
    struct Row {
        int money;
        bool bought;
    };
    // Exactly the price, one short of it, and a negative balance.
    const Row rows[] = {{15, true}, {14, false}, {-5, false}};
    for (const Row& row : rows) {
        scanner->SetValue(2);
        root->Refs.Wallet->SetTextToValue(row.money);
        // The record is set along with the scanner and the wallet, so a refused purchase can be
        // seen to leave both copies alone. It also clears what the bought row before it wrote.
        root->Progress()->Session.ScannerValue = 2;
        root->Progress()->Session.Gold = row.money;
        saved = 0;

        scanner->BuyButton->Click();

        const int value = row.bought ? 3 : 2;
        const int money = row.bought ? row.money - 15 : row.money;
        EXPECT_EQ(scanner->Value(), value) << row.money;
        EXPECT_EQ(ValueShown(), std::to_string(value)) << row.money;
        EXPECT_EQ(root->Refs.Wallet->Value(), money) << row.money;
        EXPECT_EQ(root->Progress()->Session.ScannerValue, value) << row.money;
        EXPECT_EQ(root->Progress()->Session.Gold, money) << row.money;
        EXPECT_EQ(saved, row.bought ? 1 : 0) << row.money;
    }
    // The saved record holds the bought charge.
    EXPECT_EQ(root->SaveLoad()->LoadProgress()->Session.ScannerValue, 3);
}

TEST_F(Scanner, AnAdvertisementScanShowsTheVerdictOnlyOnceWatchedAndSpendsNoCharge) {
    GuestAtTheDoor(true);
    scanner->SetValue(1);

    // ScanButton is the advertisement scan, bound to the AdScan object; the scan that costs a
    // charge is on Button.
    scanner->ScanButton->Click();
    const std::string beforeReward = Signal();
    const bool animatingBeforeReward = Animating();
    provider->RewardedCompleted.Invoke();
    const std::string rewarded = Signal();
    GuestAtTheDoor(false);  // the same guest's scanner, asked again
    HideAnimation();
    scanner->ScanButton->Click();
    provider->RewardedCompleted.Invoke();

    EXPECT_TRUE(e.Logger().Contains("реклама за вознаграждение"));
    // One rewarded show for each of the two clicks.
    EXPECT_EQ(provider->shown,
              (std::vector<int>{engine::AdMediation::Rewarded, engine::AdMediation::Rewarded}));
    EXPECT_EQ(beforeReward, "");
    EXPECT_FALSE(animatingBeforeReward);
    EXPECT_EQ(rewarded, "true");
    EXPECT_EQ(Signal(), "false");
    EXPECT_TRUE(Animating());
    EXPECT_EQ(scanner->Value(), 1);
    EXPECT_EQ(ValueShown(), "1");
    // Two advertisement scans leave the charged scan open, so the lock of one scan per guest
    // belongs to charged scans.
    EXPECT_TRUE(scanner->Button->interactable);
}

}  // namespace
