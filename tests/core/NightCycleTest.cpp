#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Door.h"
#include "engine/ui/TextLabel.h"
#include "hud/WalletMB.h"

namespace {

// A new run starts at once with a guest, shows the start money, and its first night's results
// count from that money; the saved session is a fresh one until the first night ends.
TEST(NightCycle, ANewRunStartsFromTheStartMoneyWithAFreshSave) {
    Progress stored;
    stored.Tutor.IsPassed = true;
    stored.Session.Gold = 77;
    stored.Session.CurrentNight = 3;
    Door door(&stored);
    door.Open();
    GamePlayController& controller = door.Controller();
    controller._settings.StartMoney = 20;

    controller.Restart();
    door.e.Run(1.1f, 0.1f);

    EXPECT_EQ(EntryPoint::Instance()->Refs.Wallet->Value(), 20);
    EXPECT_EQ(controller.Statistics().StartMoney, 20);
    EXPECT_EQ(controller.CurrentDay(), 0);
    EXPECT_EQ(door.Find("Calendar").GetComponent<engine::TextLabel>()->Text(), "1");
    EXPECT_TRUE(controller.IsGuestAtDoor());
    EXPECT_EQ(EntryPoint::Instance()->Progress()->Session, Session{});
    EXPECT_EQ(EntryPoint::Instance()->SaveLoad()->LoadProgress()->Session, Session{});
}

}  // namespace

// The time running out while a reproach is on stage ends the night at once; the saved treat
// counts of a kind without a stack in the scene stay as saved, and the log says so.
TEST(NightCycle, TheNightEndsDuringAReproachAndKeepsTreatsWithoutAStack) {
    Progress stored;
    stored.Tutor.IsPassed = true;
    stored.Session.Gold = 100;
    Door door(&stored);  // a door without a treat plate
    door.Open();
    GamePlayController& controller = door.Controller();
    controller._settings.DaysSession = 2;  // so that this night is not the last

    controller.GoToExite();  // a true guest sent away: the reproach comes
    door.e.Run(1.2f, 0.1f);
    const bool reproach = controller.IsCharacterOnStage();
    controller.TimeIsOver();

    EXPECT_TRUE(reproach);
    EXPECT_FALSE(controller.IsPlay());
    EXPECT_EQ(controller.CurrentDay(), 1);  // the night is over: the results come
    const Session saved = EntryPoint::Instance()->SaveLoad()->LoadProgress()->Session;
    EXPECT_EQ(saved.Gold, 100 - 3 - 10);
    EXPECT_EQ(saved.CurrentNight, 1);
    EXPECT_EQ(saved.Treats, Session{}.Treats);
    const auto& log = door.e.Logger().Recent();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "no treat stack for the saved Candy treats; their count stays as saved"),
              log.end());
}
