#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Door.h"
#include "engine/ui/TextLabel.h"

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
