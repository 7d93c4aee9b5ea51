/*
 * Tests the panel that ends a night: its tally, the button that goes on, and the one that pays the
 * earnings again for an advertisement. Results builds a scene from stored progress, and its Shown
 * fills in the statistics and then activates the panel. The tests click the buttons, fire the
 * advertisement provider's events themselves and let engine time pass before comparing the panel,
 * the wallet and what was saved.
 */
#include "hud/WalletMB.h"
#include "panels/CompleteDayPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "panels/PanelScene.h"

namespace {

// The leading comma lets this follow other entries in the JSON object it is pasted into.
constexpr const char* Refs = R"(, "CompleteDayPanel": "@Results")";
// Next starts out locked, so finding it interactable later proves that showing the panel unlocked
// it.
constexpr const char* Layout = R"(
    {"name": "Results", "active": false, "components": [{"type": "CompleteDayPanel",
        "NextDayButton": "@Next", "NextDayButtonX2": "@Double", "ViewText": "@Title",
        "InvitedGuests": "@Invited", "BanishedGuests": "@Banished",
        "BanishedEnemies": "@Enemies", "UneatenTreats": "@Uneaten", "EatenTreats": "@Eaten",
        "EarnedMoney": "@Earned"}],
      "children": [
        {"name": "Next", "button": {"interactable": false}}, {"name": "Double", "button": {}},
        {"name": "Title", "text": {}}, {"name": "Invited", "text": {}},
        {"name": "Banished", "text": {}}, {"name": "Enemies", "text": {}},
        {"name": "Uneaten", "text": {}}, {"name": "Eaten", "text": {}},
        {"name": "Earned", "text": {}}]})";

// The first night is over (the session controller has already moved on to the second) and the
// wallet holds `money`, what the bullies left.
class Results : public PanelScene {
  public:
    // Stored is static because it is called for the base class's argument, before this object is
    // constructed.
    explicit Results(int money) : PanelScene(Refs, Layout, Stored(money)) {}
    static Progress Stored(int money) {
        Progress stored;
        // Nights count from 0 here, so 1 is the second night, while the title counts from 1 and
        // names the finished one as day 1.
        stored.Session.CurrentNight = 1;
        stored.Session.Gold = money;
        return stored;
    }
    // The five tallies all differ, so a number that lands in the wrong label is noticed. The
    // wallet is not touched: `endMoney` should equal the money given to the constructor.
    CompleteDayPanel& Shown(int startMoney, int endMoney) {
        Statistics statistics;
        statistics.InvitedGuests = 4;
        statistics.BanishedGuests = 2;
        statistics.BanishedEnemies = 3;
        statistics.UneatenTreats = 1;
        statistics.EatenTreats = 5;
        statistics.StartMoney = startMoney;
        statistics.EndMoney = endMoney;
        CompleteDayPanel& panel = Panel<CompleteDayPanel>("Results");
        panel.SetInfo(statistics);
        panel.Object().SetActive(true);
        return panel;
    }
};

TEST(CompleteDayPanel, ShowsWhichNightIsOverAndItsTally) {
    Results scene(70);
    ASSERT_EQ(scene.problems, std::vector<std::string>{});

    const CompleteDayPanel& panel = scene.Shown(100, 70);

    EXPECT_EQ(scene.TextOf("Title"), "День 1 окончен");
    EXPECT_EQ(scene.TextOf("Invited"), "4");
    EXPECT_EQ(scene.TextOf("Banished"), "2");
    EXPECT_EQ(scene.TextOf("Enemies"), "3");
    EXPECT_EQ(scene.TextOf("Uneaten"), "1");
    EXPECT_EQ(scene.TextOf("Eaten"), "5");
    EXPECT_EQ(scene.TextOf("Earned"), "-30");
    EXPECT_TRUE(panel.NextDayButton->interactable);
}

// The doubling pays the night's earnings again, 25 after a losing night; the log line shows the
// earnings before the bullies' demand (10 on the first night) and what they would make.
TEST(CompleteDayPanel, TheDoubledEarningsComeWithACompletedAdvertisementAndAreSaved) {
    struct Case {
        int start, end;
        const char* earned;
        int bonus;
        const char* log;
    };
    // First row: 140 - 100 = 40 earned, plus the demand of 10 makes 50, and the log shows 140 + 50
    // = 190, while the wallet gets only the 40 and ends at 180. Second row: -30 earned, logged as
    // -20 and 70 - 20 = 50, while the bonus of 25 brings the wallet to 95. Third row: earning
    // exactly 0 is not a loss, so the bonus is 0 and not 25.
    const Case cases[] = {
        {100, 140, "40", 40, "заработал 50 будет: 190"},
        {100, 70, "-30", 25, "заработал -20 будет: 50"},
        {100, 100, "0", 0, "заработал 10 будет: 110"},
    };
    for (const Case& c : cases) {
        Results scene(c.end);
        const CompleteDayPanel& panel = scene.Shown(c.start, c.end);

        // The click only asks for the advertisement; the panel must stay open until the provider
        // reports it completed.
        panel.NextDayButtonX2->Click();
        const bool openWhileWatching = panel.Object().ActiveSelf();
        scene.provider->RewardedCompleted.Invoke();
        // Gives the wallet's label time to finish counting, as its text is compared with the final
        // sum.
        scene.e.Run(1.0f, 0.1f);

        EXPECT_EQ(scene.TextOf("Earned"), c.earned) << c.end;
        EXPECT_TRUE(openWhileWatching) << c.end;
        EXPECT_TRUE(scene.e.Logger().Contains(c.log)) << c.end;
        EXPECT_EQ(scene.Wallet().Value(), c.end + c.bonus) << c.end;
        EXPECT_EQ(scene.TextOf("Wallet"), std::to_string(c.end + c.bonus)) << c.end;
        EXPECT_FALSE(panel.Object().ActiveSelf()) << c.end;
        EXPECT_FALSE(panel.NextDayButton->interactable) << c.end;
        EXPECT_EQ(scene.Root().Progress()->Session.Gold, c.end + c.bonus) << c.end;
        EXPECT_EQ(scene.saved, 1) << c.end;
    }
}

TEST(CompleteDayPanel, AnAdvertisementClosedEarlyLeavesThePanelOpenAndTheMoneyAsItWas) {
    Results scene(140);
    const CompleteDayPanel& panel = scene.Shown(100, 140);

    panel.NextDayButtonX2->Click();
    scene.provider->RewardedClosed.Invoke();
    scene.e.Run(1.0f, 0.1f);

    // Shows that an advertisement was really asked for, so the unchanged money is not the result
    // of a dead button.
    EXPECT_EQ(scene.Rewarded(), 1);
    EXPECT_TRUE(panel.Object().ActiveSelf());
    EXPECT_TRUE(panel.NextDayButton->interactable);
    EXPECT_EQ(scene.Wallet().Value(), 140);
    EXPECT_EQ(scene.saved, 0);
}

// Showing the panel stops every tween, the wallet's count among them, where it stands; continuing
// runs the count again to the true money, and saves nothing.
TEST(CompleteDayPanel, ContinueRunsTheStoppedWalletCountAgainAndCloses) {
    Results scene(100);
    // The wallet's value is 140 from here on; only its label is still counting up from 100.
    scene.Wallet().ChangeTextToValue(140);
    scene.e.Run(0.2f, 0.1f);  // part of the way

    const CompleteDayPanel& panel = scene.Shown(100, 140);
    // Taken before another frame runs, so the tweens must have been stopped by showing the panel
    // and not have run out.
    const std::size_t tweensWhenShown = scene.e.Tweens().Count();
    // Long enough for the count to reach 140 had it not been stopped.
    scene.e.Run(1.0f, 0.1f);
    const std::string stoppedAt = scene.TextOf("Wallet");
    panel.NextDayButton->Click();
    scene.e.Run(1.0f, 0.1f);

    EXPECT_EQ(tweensWhenShown, 0u);
    EXPECT_NE(stoppedAt, "140");
    EXPECT_NE(stoppedAt, "100");
    EXPECT_EQ(scene.TextOf("Wallet"), "140");
    EXPECT_EQ(scene.Wallet().Value(), 140);
    EXPECT_FALSE(panel.Object().ActiveSelf());
    EXPECT_FALSE(panel.NextDayButton->interactable);
    EXPECT_EQ(scene.saved, 0);
}

}  // namespace
