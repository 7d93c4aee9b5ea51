/*
 * Exercises the stacks of treats on the plate: giving one to a guest, buying one, and earning one
 * from an advertisement. The fixture builds a scene with a candy stack and a cake stack, and runs
 * one frame so that the saved stock is loaded before a test sets its own. Each test sets counts
 * with Init, clicks the stack's buttons, and compares the count, the pictures drawn, the wallet
 * and the session record. Saves are counted through an event, because buying saves at once while
 * giving and advertisements do not.
 */
#include "hud/TreatButtonMB.h"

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
#include "engine/Engine.h"
#include "engine/scene/LayoutLoader.h"
#include "hud/TreatsPlateMB.h"
#include "hud/WalletMB.h"
#include "room/EntryPoint.h"
#include "save/SaveLoad.h"
#include "save/Session.h"
#include "scenes/GameScenes.h"

namespace {

// One stack of the plate: its three buttons and the grid of its pictures.
std::string StackObject(const std::string& kind, int x) {
    // The kind serves as object name, treat type and prefab name at once, so the layout also needs
    // a template of that name. It goes into the JSON unescaped and must hold no quotes or
    // backslashes.
    return R"({"name": ")" + kind + R"(", "rect": {"position": [)" + std::to_string(x) +
           R"(, 1500], "size": [400, 300]},
      "components": [{"type": "TreatButtonMB", "Type": ")" +
           kind + R"(", "Button": "@Give", "BuyButton": "@Buy",
        "AdvertisementButton": "@Ad", "Pref": ")" +
           kind + R"(", "ViewRect": "@View", "ViewGroup": "@View"}],
      "children": [{"name": "Give", "button": {}}, {"name": "Buy", "button": {}},
                   {"name": "Ad", "button": {}},
                   {"name": "View", "rect": {"fill": true},
                    "grid": {"cell": [100, 100], "columns": 3}}]})";
}

// A gameplay scene root with its wallet and a plate of a candy stack (2 a treat) and a cake stack
// (5 a treat), beside a services object whose ads a test drives.
class TreatStock : public ::testing::Test {
  protected:
    TreatStock() : e(Options()) {
        GameScenes::Register(e, GameOptions{});
        Initer& initer = AddServicesWithAds(e, "Services");
        initer.SaveLoad().OnGameSaved.Subscribe([this] { ++saves; });

        // The templates are what the stacks' Pref fields name. Their prices, 2 and 5, and their
        // flight time of 1 s are the numbers the tests below count on.
        const std::string layout = R"({
          "objects": [{"name": "Root", "components": [
              {"type": "EntryPoint", "Refs": {"GamePlayController": "@Controller",
                 "Wallet": "@Wallet", "Timer": "@Timer", "TreatsPlate": "@Plate", "BG": "@BG"}}],
            "children": [
              {"name": "Controller", "components": [{"type": "GamePlayController"}]},
              {"name": "Wallet", "text": {}, "components": [{"type": "WalletMB", "Text": "@."}]},
              {"name": "Timer", "text": {}, "components": [{"type": "TimerMB", "Text": "@."}]},
              {"name": "BG", "rect": {"fill": true}},
              {"name": "Plate", "rect": {"fill": true},
               "components": [{"type": "TreatsPlateMB", "Buttons": ["@Candy", "@Cake"]}],
               "children": [)" + StackObject("Candy", -200) +
                                   ", " + StackObject("Cake", 200) +
                                   R"(]}]}],
          "templates": [
            {"name": "Candy", "rect": {"size": [100, 100]}, "image": {},
             "components": [{"type": "TreatMB", "Rect": "@.", "Price": 2, "Duration": 1}]},
            {"name": "Cake", "rect": {"size": [100, 100]}, "image": {},
             "components": [{"type": "TreatMB", "Rect": "@.", "Price": 5, "Duration": 1}]}]})";
        const std::vector<std::string> problems =
            BuildLayout(e, std::make_shared<const engine::Json>(engine::Json::parse(layout)));
        EXPECT_EQ(problems, std::vector<std::string>{});
        root = EntryPoint::Instance();
        candy = root->Refs.TreatsPlate->Stack(TreatType::Candy);
        cake = root->Refs.TreatsPlate->Stack(TreatType::Cake);
        e.Frame(0.0f);  // the scene starts: the saved stock is read in before a test sets its own
    }

    engine::EngineOptions Options() {
        engine::EngineOptions options = QuietOptions(PARTYDOOR_SOURCE_DIR "/content");
        return WithScriptedAds(options, provider);
    }

    static engine::Button& Give(TreatButtonMB& stack) { return *stack.Button; }
    static engine::Button& Buy(TreatButtonMB& stack) { return *stack.BuyButton; }
    static engine::Button& Ad(TreatButtonMB& stack) { return *stack.AdvertisementButton; }
    static bool AdShown(TreatButtonMB& stack) {
        return stack.AdvertisementButton->Object().ActiveSelf();
    }
    // The pictures of live objects under a parent.
    static int Pictures(const engine::SceneObject& parent) {
        int count = 0;
        for (const auto& child : parent.Children()) {
            // A destroyed child can still be in its parent's list, so it is skipped rather than
            // counted.
            count += child->IsDestroyed() ? 0 : 1;
        }
        return count;
    }
    static int Pictures(TreatButtonMB& stack) { return Pictures(*stack.ViewRect); }
    // A treat on its way to the guest hangs under BG. The layout gives BG no children of its own,
    // so its live children are just the treats in flight.
    int Flying() const { return Pictures(*root->Refs.BG); }
    WalletMB& Wallet() const { return *root->Refs.Wallet; }
    // Reads the session record in memory, not the stored text. A kind without an entry gives -1,
    // which cannot be mistaken for a count of 0.
    int Saved(const char* kind) const {
        for (const Treat& entry : root->Progress()->Session.Treats) {
            if (entry.Type == kind) {
                return entry.Value;
            }
        }
        return -1;
    }

    // Declared before e because Options() passes it on while e is being built; a later nullptr
    // initialiser would overwrite it.
    ScriptedAdMediation* provider = nullptr;
    engine::Engine e;
    EntryPoint* root = nullptr;
    TreatButtonMB* candy = nullptr;
    TreatButtonMB* cake = nullptr;
    int saves = 0;
};

TEST_F(TreatStock, InitBuildsOnePicturePerTreatAndHidesTheAdvertisementButton) {
    candy->Init(1);
    // Init replaces the stock instead of adding to it: the result is 3 pictures, not 4.
    candy->Init(3);
    e.Frame(0.1f);
    const int rebuilt = Pictures(*candy);
    candy->InitAdvertisementButton();
    const bool shownWithTreats = AdShown(*candy);

    cake->Init(0);
    const bool shownAtInit = AdShown(*cake);
    cake->InitAdvertisementButton();

    EXPECT_EQ(rebuilt, 3);
    EXPECT_EQ(candy->Value(), 3);
    EXPECT_FALSE(shownWithTreats);
    EXPECT_EQ(Pictures(*cake), 0);
    EXPECT_FALSE(shownAtInit);
    EXPECT_TRUE(AdShown(*cake));  // the next night start shows it
}

TEST_F(TreatStock, OneTreatPerGuestFliesOffAndTheLastShowsTheAdvertisementButton) {
    candy->Init(2);
    e.Frame(0.1f);  // the grid places the pictures
    // The reference follows the same object as it moves from the grid to BG. It is read for the
    // last time before the flight ends, as the picture is gone after that.
    const engine::SceneObject& newest = *candy->ViewRect->Children().back();
    const engine::Vector2 before = newest.GetRect().WorldPosition();

    Give(*candy).Click();
    // The grid is switched off by the handover, so it does not lay its pictures out again.
    const bool gridAfterGive = candy->ViewGroup->Enabled();
    const engine::Vector2 leaving = newest.GetRect().WorldPosition();
    const int flying = Flying();
    Give(*candy).Click();  // the same guest: refused
    const int afterSecondTap = candy->Value();
    const bool shownWithOneLeft = AdShown(*candy);
    // The flight takes 1 s by the template's Duration, so 1.1 s sees it finished.
    e.Run(1.1f, 0.1f);
    const int flyingAfterTheFlight = Flying();

    candy->Refresh();  // the next guest
    Give(*candy).Click();

    EXPECT_FALSE(gridAfterGive);
    EXPECT_EQ(flying, 1);
    EXPECT_FLOAT_EQ(leaving.x, before.x);  // it leaves the grid where it stood
    EXPECT_FLOAT_EQ(leaving.y, before.y);
    EXPECT_EQ(afterSecondTap, 1);
    EXPECT_FALSE(shownWithOneLeft);
    EXPECT_EQ(flyingAfterTheFlight, 0);
    EXPECT_EQ(candy->Value(), 0);
    EXPECT_EQ(Pictures(*candy), 0);
    EXPECT_TRUE(AdShown(*candy));
    EXPECT_FALSE(Give(*candy).interactable);
    // The 3 is the count the scene start read from a fresh session; this test does not set it.
    EXPECT_EQ(cake->Value(), 3);  // the other stack is untouched
    EXPECT_EQ(saves, 0);          // handing over saves nothing
}

// However many treats a stack holds, it draws a full grid at most; handing one from a fuller
// stack leaves it drawn full, and a full stack buys nothing and pays nothing.
TEST_F(TreatStock, AStackDrawsAtMostAFullGridAndHoldsAtMostItsBound) {
    // The largest 32-bit int, far above the bound: Init cuts it down to Session::MaxTreatCount.
    candy->Init(2147483647);
    const int held = candy->Value();
    const int drawn = Pictures(*candy);
    Give(*candy).Click();
    const int drawnAfterGive = Pictures(*candy);
    const int flying = Flying();

    // With 100 in the wallet a candy at 2 is easily paid for, so the refusal can only come from
    // the full stack.
    Wallet().SetTextToValue(100);
    candy->Init(Session::MaxTreatCount);
    Buy(*candy).Click();
    // Exactly a full grid, with no undrawn treat to take the place of the one given, so the drawn
    // number drops by one.
    cake->Init(TreatButtonMB::MaxShown);
    Give(*cake).Click();

    EXPECT_EQ(held, Session::MaxTreatCount);
    EXPECT_EQ(drawn, TreatButtonMB::MaxShown);
    EXPECT_EQ(drawnAfterGive, TreatButtonMB::MaxShown);
    EXPECT_EQ(flying, 1);
    EXPECT_EQ(candy->Value(), Session::MaxTreatCount);
    EXPECT_EQ(Wallet().Value(), 100);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(Pictures(*cake), TreatButtonMB::MaxShown - 1);  // at or below a full grid, one each
}

TEST_F(TreatStock, AnEmptyStackGivesNothing) {
    candy->Init(0);
    Give(*candy).Click();

    EXPECT_EQ(candy->Value(), 0);
    // A tap on an empty stack does not use up the guest's one treat: the button stays live and the
    // grid stays on.
    EXPECT_TRUE(Give(*candy).interactable);
    EXPECT_TRUE(candy->ViewGroup->Enabled());
    EXPECT_EQ(Flying(), 0);
}

TEST_F(TreatStock, BuyingNeedsThePriceOfItsOwnKindAndSavesAtOnce) {
    struct Case {
        TreatButtonMB* stack;
        int money;
        bool bought;
    };
    // Each kind is tried with exactly its price and with one less, so a stack that charged the
    // other kind's price would fail.
    for (const Case& c :
         {Case{candy, 2, true}, Case{candy, 1, false}, Case{cake, 5, true}, Case{cake, 4, false}}) {
        c.stack->Init(1);
        Wallet().SetTextToValue(c.money);
        // The save counter runs on through all cases, so each one compares against its value just
        // before the click.
        const int savesBefore = saves;

        Buy(*c.stack).Click();

        const int expectedMoney = c.bought ? 0 : c.money;
        EXPECT_EQ(c.stack->Value(), c.bought ? 2 : 1) << c.money;
        EXPECT_EQ(Pictures(*c.stack), c.bought ? 2 : 1) << c.money;
        EXPECT_EQ(Wallet().Value(), expectedMoney) << c.money;
        EXPECT_EQ(saves - savesBefore, c.bought ? 1 : 0) << c.money;
        if (c.bought) {
            EXPECT_EQ(root->Progress()->Session.Gold, 0) << c.money;
        }
    }
}

TEST_F(TreatStock, APurchaseWritesTheCountOfEveryKindIntoTheSavedStock) {
    candy->Init(1);
    cake->Init(3);
    // Candy goes from 1 to 0 and cake from 3 to 2. Buying one candy then records 1 and 2: the
    // purchase writes the cake count as well, though no cake was bought.
    Give(*candy).Click();  // empties it and shows the advertisement button
    Give(*cake).Click();
    Wallet().SetTextToValue(10);
    // Still the fresh session's 3, although the stack itself is already empty.
    const int savedCandyBefore = Saved("Candy");

    Buy(*candy).Click();

    EXPECT_EQ(savedCandyBefore, 3);  // handing over wrote nothing
    EXPECT_EQ(Saved("Candy"), 1);
    EXPECT_EQ(Saved("Cake"), 2);
    EXPECT_TRUE(AdShown(*candy));              // buying with money leaves it as it was
    EXPECT_TRUE(candy->ViewGroup->Enabled());  // a new picture lets the grid re-flow
    EXPECT_FALSE(Give(*candy).interactable);   // still the same guest
    // Reads the raw stored text, so it checks what was written out and not just the record in
    // memory. A missing entry becomes an empty string and fails the search below. The expected
    // gold is 10 minus the candy's price of 2.
    const std::string stored = e.Preferences().Read(SaveLoad::Key).value_or("");
    EXPECT_NE(stored.find(R"("Gold":8)"), std::string::npos) << stored;
}

TEST_F(TreatStock, AWatchedAdvertisementGrantsOneTreatWithoutSaving) {
    cake->Init(1);
    // Giving away the only cake brings up the advertisement button that the next steps click.
    Give(*cake).Click();
    Wallet().SetTextToValue(7);

    Ad(*cake).Click();
    const int beforeWatched = cake->Value();
    provider->RewardedClosed.Invoke();  // closed early: nothing
    // The early close granted nothing and left the button usable, so a second advertisement can be
    // started.
    Ad(*cake).Click();
    provider->RewardedCompleted.Invoke();

    EXPECT_TRUE(e.Logger().Contains("Реклама за награду"));
    EXPECT_EQ(provider->shown,
              (std::vector<int>{engine::AdMediation::Rewarded, engine::AdMediation::Rewarded}));
    EXPECT_EQ(beforeWatched, 0);
    EXPECT_EQ(cake->Value(), 1);
    EXPECT_EQ(Pictures(*cake), 1);
    EXPECT_FALSE(AdShown(*cake));
    EXPECT_TRUE(cake->ViewGroup->Enabled());
    // The reward changes the record in memory from the fresh session's 3 to 1.
    EXPECT_EQ(Saved("Cake"), 1);  // in the record, to be written by the next save
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(Wallet().Value(), 7);
}

TEST_F(TreatStock, ARewardThatComesAfterTheSceneIsGoneIsLost) {
    cake->Init(0);
    cake->InitAdvertisementButton();
    Ad(*cake).Click();
    root->Object().Destroy();
    // This frame lets the destruction finish, so the scene is really gone when the reward arrives.
    // From here on root, candy and cake dangle and must not be used.
    e.Frame(0.1f);

    provider->RewardedCompleted.Invoke();  // the sanitizers catch a call into the freed stack

    EXPECT_EQ(EntryPoint::Instance(), nullptr);
}

TEST(TreatButtonMBLayout, AStackOfAnUnknownTreatIsAProblem) {
    engine::Engine e(QuietOptions(PARTYDOOR_SOURCE_DIR "/content"));
    GameScenes::Register(e, GameOptions{});
    // A Pie template exists and each reference points at the object itself, which leaves the treat
    // type as the one thing wrong in this layout.
    const std::vector<std::string> problems =
        BuildLayout(e, std::make_shared<const engine::Json>(engine::Json::parse(R"({
          "objects": [{"name": "Pie", "components": [{"type": "TreatButtonMB", "Type": "Pie",
            "Button": "@.", "BuyButton": "@.", "AdvertisementButton": "@.", "Pref": "Pie",
            "ViewRect": "@.", "ViewGroup": "@."}], "button": {}, "grid": {}}],
          "templates": [{"name": "Pie", "components": [{"type": "TreatMB", "Rect": "@."}]}]})")));

    // Has to be an ASSERT, since the next line reads the first element.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("unknown treat \"Pie\""), std::string::npos) << problems[0];
}

}  // namespace
