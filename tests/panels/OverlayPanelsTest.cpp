#include <gtest/gtest.h>

#include <string>

#include "hud/WalletMB.h"
#include "panels/AddMoneyPanel.h"
#include "panels/PanelScene.h"
#include "panels/PauseMenu.h"
#include "panels/WinPanel.h"
#include "room/EntryPoint.h"

namespace {

constexpr const char* Refs =
    R"(, "WinPanel": "@Win", "PauseMenu": "@Pause", "AddMoneyButton": "@MoreMoney")";
constexpr const char* Layout = R"(
    {"name": "Win", "active": false, "components": [{"type": "WinPanel",
        "Button": "@Again", "MenuButton": "@Menu"}],
      "children": [{"name": "Again", "button": {}}, {"name": "Menu", "button": {}}]},
    {"name": "MoreMoney", "button": {"onClick": [{"show": "@../AddMoney"}]}},
    {"name": "AddMoney", "active": false, "components": [{"type": "AddMoneyPanel",
        "AddMoneyButton": "@Watch"}],
      "children": [{"name": "Watch", "button": {}}]},
    {"name": "Pause", "active": false, "components": [{"type": "PauseMenu"}]})";

class Overlays : public PanelScene {
  public:
    Overlays() : PanelScene(Refs, Layout) {}
};

// Play again starts a fresh run here and asks for an interstitial; the menu starts a fresh run and
// loads the menu, with every tween stopped.
TEST(WinPanel, PlayAgainClosesThePanelAndTheMenuLoadsTheMenuEachWithAnInterstitial) {
    Overlays scene;
    ASSERT_EQ(scene.problems, std::vector<std::string>{});
    WinPanel& panel = scene.Panel<WinPanel>("Win");
    panel.Object().SetActive(true);

    panel.Button->Click();
    const bool closed = !panel.Object().ActiveSelf();
    const bool lockedAfterPlayAgain = !panel.Button->interactable;
    const int interstitialsAfterPlayAgain = scene.Interstitials();
    const bool loadingAfterPlayAgain = scene.e.Scenes().IsLoading();
    panel.Object().SetActive(true);
    const bool unlockedWhenShownAgain = panel.Button->interactable;
    scene.Wallet().ChangeTextToValue(500);
    panel.MenuButton->Click();

    EXPECT_TRUE(closed);
    EXPECT_TRUE(lockedAfterPlayAgain);
    EXPECT_EQ(interstitialsAfterPlayAgain, 1);
    EXPECT_FALSE(loadingAfterPlayAgain);
    EXPECT_TRUE(unlockedWhenShownAgain);
    // The run starts again: the wallet counts back to the start money.
    EXPECT_EQ(scene.Wallet().Value(), EntryPoint::Controller()->Settings().StartMoney);
    EXPECT_TRUE(scene.e.Scenes().IsLoading());
    EXPECT_EQ(scene.Interstitials(), 2);
}

// The extra money freezes the night while it is offered; only a completed advertisement pays it,
// closes the panel and takes the offer away.
TEST(AddMoneyPanel, PaysItsRewardOnlyForACompletedAdvertisementAndRemovesTheOffer) {
    Overlays scene;
    const int money = scene.Wallet().Value();
    AddMoneyPanel& panel = scene.Panel<AddMoneyPanel>("AddMoney");
    scene.Find("MoreMoney").GetComponent<engine::Button>()->Click();
    const float frozen = scene.TimeScale();

    panel.AddMoneyButton->Click();
    scene.provider->RewardedClosed.Invoke();
    const bool openAfterClosedAd = panel.Object().ActiveSelf();
    const int moneyAfterClosedAd = scene.Wallet().Value();
    const float stillFrozen = scene.TimeScale();
    panel.AddMoneyButton->Click();
    scene.provider->RewardedCompleted.Invoke();
    scene.e.Run(1.0f, 0.1f);

    EXPECT_FALSE(panel.Object().ActiveSelf());
    EXPECT_EQ(frozen, 0.0f);
    EXPECT_TRUE(openAfterClosedAd);
    EXPECT_EQ(moneyAfterClosedAd, money);
    EXPECT_EQ(stillFrozen, 0.0f);
    EXPECT_EQ(scene.TimeScale(), 1.0f);
    EXPECT_EQ(scene.Wallet().Value(), money + 25);
    EXPECT_EQ(scene.TextOf("Wallet"), std::to_string(money + 25));
    EXPECT_FALSE(scene.Find("MoreMoney").ActiveSelf());
    EXPECT_EQ(scene.saved, 0);  // the money is saved with the next save
}

// While the pause menu is shown, what runs on scaled time stands still: here the wallet's count.
TEST(PauseMenu, FreezesTheGameWhileShown) {
    Overlays scene;
    engine::SceneObject& pause = scene.Find("Pause");
    scene.Wallet().ChangeTextToValue(scene.Wallet().Value() + 100);
    scene.e.Frame(0.1f);
    const std::string counting = scene.TextOf("Wallet");

    pause.SetActive(true);
    scene.e.Run(2.0f, 0.1f);
    const std::string whilePaused = scene.TextOf("Wallet");
    const float frozen = scene.TimeScale();
    pause.SetActive(false);
    scene.e.Run(1.0f, 0.1f);

    EXPECT_EQ(frozen, 0.0f);
    EXPECT_EQ(whilePaused, counting);
    EXPECT_NE(counting, std::to_string(scene.Wallet().Value()));  // caught halfway
    EXPECT_EQ(scene.TimeScale(), 1.0f);
    EXPECT_EQ(scene.TextOf("Wallet"), std::to_string(scene.Wallet().Value()));
}

}  // namespace
