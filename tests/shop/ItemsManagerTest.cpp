#include "shop/ItemsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildLayout.h"
#include "QuietOptions.h"
#include "ads/ScriptedAdMediation.h"
#include "ads/ServicesWithAds.h"
#include "app/Initer.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "room/EntryPoint.h"
#include "save/SaveLoad.h"
#include "scenes/GameScenes.h"

namespace {

// The shop in the gameplay scene, beside the services object with an ad service over a scripted
// provider: a buy button shown only in the shop, the let-in button disabled in it, a shelf shown
// in it, the door hidden in it, and one object listed both ways.
class Shop : public ::testing::Test {
  protected:
    Shop() : e(Options()) {
        GameScenes::Register(e, GameOptions{});
        Initer& services = AddServicesWithAds(e, "Initer");
        saves = services.SaveLoad().OnGameSaved.Connect([this] { ++saved; });
        problems = BuildLayout(e, std::make_shared<const engine::Json>(engine::Json::parse(R"({
          "objects": [{"name": "Root", "components": [{"type": "EntryPoint", "Refs": {
              "GamePlayController": "@Controller", "Wallet": "@Wallet", "Timer": "@Timer",
              "ItemsManager": "@ItemsManager"}}],
            "children": [
              {"name": "Controller", "components": [{"type": "GamePlayController"}]},
              {"name": "Wallet", "text": {}, "components": [{"type": "WalletMB", "Text": "@."}]},
              {"name": "Timer", "text": {}, "components": [{"type": "TimerMB", "Text": "@."}]},
              {"name": "Buy", "active": false, "button": {}},
              {"name": "LetIn", "button": {}},
              {"name": "Shelf", "active": false}, {"name": "Door"}, {"name": "Both"},
              {"name": "NextDayButton", "button": {}},
              {"name": "ItemsManager", "components": [{"type": "ItemsManager",
                "BuyText": [{"language": "en", "text": "Watch"}, {"language": "ru", "text": "Смотреть"}],
                "ScarcityText": [{"language": "en", "text": "Not enough"}],
                "ButtonsShow": ["@../Buy"], "ButtonsHide": ["@../LetIn"],
                "ObjectsShow": ["@../Shelf", "@../Both"], "ObjectsHide": ["@../Door", "@../Both"],
                "NextDayButton": "@../NextDayButton"}]}]}]})")));
        shop = EntryPoint::Instance()->Refs.ItemsManager.Get();
        e.Frame(0.01f);
        saved = 0;  // the first night of a new player closed the shop, which saved
    }

    engine::EngineOptions Options() {
        engine::EngineOptions options = QuietOptions(PARTYDOOR_SOURCE_DIR "/content");
        return WithScriptedAds(options, provider);
    }
    engine::SceneObject& Find(const char* name) { return *e.Scenes().Persistent().Find(name); }
    engine::Button& Button(const char* name) { return *Find(name).GetComponent<engine::Button>(); }
    // The shop's controls as "Buy LetIn Shelf Door Both": a name when shown, "-" when hidden,
    // and "LetIn" as "off" when it is disabled (it stays visible).
    std::string Controls() {
        std::string out;
        for (const char* name : {"Buy", "LetIn", "Shelf", "Door", "Both"}) {
            std::string shown = Find(name).ActiveSelf() ? name : "-";
            if (std::string(name) == "LetIn" && !Button(name).Enabled()) {
                shown = "off";
            }
            out += (out.empty() ? "" : " ") + shown;
        }
        return out;
    }

    ScriptedAdMediation* provider = nullptr;
    engine::Engine e;
    std::vector<std::string> problems;
    ItemsManager* shop = nullptr;
    int saved = 0;
    engine::Connection saves;
};

TEST_F(Shop, OpeningAndClosingSwitchItsControlsAndClosingSavesOnce) {
    ASSERT_EQ(problems, std::vector<std::string>{});
    ASSERT_NE(shop, nullptr);

    shop->ShowBuy();
    const std::string open = Controls();
    const int savedOpen = saved;
    shop->HideBuy();

    EXPECT_EQ(open, "Buy off Shelf - -");
    EXPECT_EQ(savedOpen, 0);
    EXPECT_EQ(Controls(), "- LetIn - Door -");
    EXPECT_EQ(saved, 1);
    ASSERT_EQ(shop->BuyText.size(), 2u);
    EXPECT_EQ(shop->BuyText[1].translation, "Смотреть");
    EXPECT_EQ(shop->ScarcityText[0].translation, "Not enough");
}

TEST_F(Shop, TheNextNightButtonAsksForAnInterstitial) {
    e.Run(31.0f, 0.1f);  // past the ad service's hold-back at the start of play
    shop->ShowBuy();

    Button("NextDayButton").Click();

    EXPECT_EQ(provider->shown, std::vector<int>{engine::AdMediation::Interstitial});
}

// The night starts through the session controller, which closes the shop.
TEST_F(Shop, TheNextNightButtonStartsTheNightWhichClosesTheShop) {
    shop->ShowBuy();

    Button("NextDayButton").Click();

    EXPECT_EQ(Controls(), "- LetIn - Door -");
    EXPECT_EQ(saved, 1);
}

}  // namespace
