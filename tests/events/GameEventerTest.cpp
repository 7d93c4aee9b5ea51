#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/EventNight.h"
#include "hud/WalletMB.h"
#include "panels/WinPanel.h"

namespace {

// An event record for night `day` announced by a character without lines, whose lists call the
// probes `<probe>Start` and `<probe>End`.
std::string Event(int day, const std::string& probe, int reward = 10, int forfeit = 5) {
    return R"({"Day": )" + std::to_string(day) +
           R"(, "Character": {"Sprite": "pictures/characters/host.svg", "Monologues": []},
              "StartEvent": [{"call": "@/Root/)" +
           probe + R"(Start.Hit"}],
              "EndEvent": [{"call": "@/Root/)" +
           probe + R"(End.Hit"}],
              "Reward": )" +
           std::to_string(reward) + R"(, "Forfeit": )" + std::to_string(forfeit) + "}";
}

// One night of the first night's event: what its objects report, then the night's end asks for
// the settling twice (it is settled once).
TEST(GameEventer, AnEventIsAnnouncedThenSettledExactlyOnce) {
    struct Case {
        const char* name;
        std::string events;
        int gold;                          // when the night starts
        std::vector<std::string> reports;  // "win" or "error", in order, before the night's end
        bool announced;                    // a character came to the door
        int money;                         // after the night's end
        int rewardLines;                   // "EndEvent Reward 10" in the log
        int firstStart, firstEnd, secondStart;
        bool isWin;                              // on the record afterwards
        std::vector<std::string> problems = {};  // of the content check
    };
    const Case cases[] = {
        {"no record for the night",
         "[" + Event(2, "First") + "]",
         20,
         {"win", "error"},
         false,
         20,
         0,
         0,
         0,
         0,
         true},
        {"two records for one night",
         "[" + Event(1, "First") + "," + Event(1, "Second") + "]",
         20,
         {},
         true,
         30,
         1,
         1,
         1,
         0,
         true,
         {"scenes/test.json: Root/Director.GameEventer: _events[1].Day: night 1 already has the "
          "event _events[0]; only the first of a night runs"}},
        {"never reported: won", "[" + Event(1, "First") + "]", 20, {}, true, 30, 1, 1, 1, 0, true},
        {"won when reported",
         "[" + Event(1, "First") + "]",
         20,
         {"win"},
         true,
         30,
         1,
         1,
         1,
         0,
         true},
        {"lost, then reported won",
         "[" + Event(1, "First") + "]",
         20,
         {"error", "win"},
         true,
         15,
         0,
         1,
         1,
         0,
         true},
        {"a forfeit above the money",
         "[" + Event(1, "First") + "]",
         3,
         {"error"},
         true,
         -2,
         0,
         1,
         1,
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventNight night({.events = c.events, .gold = c.gold});
        ASSERT_EQ(night.problems, c.problems);
        night.Open();
        GameEventer& director = night.Director();

        director.StartEvent();
        const bool announced = night.Controller().IsCharacterOnStage();
        const int startedWhileAnnounced = night.Hits("FirstStart");
        night.e.Run(2.5f, 0.1f);  // the character has no lines: it comes, turns and goes
        for (const std::string& report : c.reports) {
            report == "win" ? director.WinEvent() : director.ErrorEvent();
        }
        director.EndEvent();
        director.EndEvent();

        EXPECT_EQ(announced, c.announced);
        EXPECT_EQ(startedWhileAnnounced, 0);
        EXPECT_EQ(night.Wallet().Value(), c.money);
        EXPECT_EQ(night.Logged("EndEvent Reward 10"), c.rewardLines);
        EXPECT_EQ(night.Hits("FirstStart"), c.firstStart);
        EXPECT_EQ(night.Hits("FirstEnd"), c.firstEnd);
        EXPECT_EQ(night.Hits("SecondStart"), c.secondStart);
        EXPECT_EQ(night.Hits("SecondEnd"), 0);
        EXPECT_EQ(director.IsEnd(), c.announced);
        if (const GameplayEvent* event = director.CurrentEvent()) {
            EXPECT_EQ(event->IsWin, c.isWin);
        }
    }
}

// The session controller settles the event when the night's time is over: before the money is
// saved, and on the last night before the win panel shows; the bullies' game over settles nothing.
TEST(GameEventer, TheNightsEndSettlesBeforeTheSaveAndTheWinPanel) {
    struct Case {
        const char* name;
        int days;
        int gold;
        bool settled;
        int saved;       // the saved money afterwards
        int onWinPanel;  // the money when the win panel showed; -1 for no panel
    };
    const Case cases[] = {
        // 50, 5 for the guest let in, 10 to the bullies, the event's 10
        {"a night before the last", 2, 50, true, 55, -1},
        {"the last night", 1, 50, true, 50, 55},  // nothing is saved after the last night
        {"the bullies' game over", 2, 0, false, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The night's two seconds run out while the event is announced.
        EventNight night({.events = "[" + Event(1, "First") + "]",
                          .gold = c.gold,
                          .days = c.days,
                          .sessionTime = 2.0f});
        night.Open();
        int onWinPanel = -1;
        night.Find("WinPanel").GetComponent<EventProbe>()->onEnable = [&] {
            onWinPanel = night.Wallet().Value();
        };
        night.Director().StartEvent();
        night.e.Run(3.5f, 0.1f);  // announced; the guest is back at the door

        night.Controller().GoToParty();  // the night ends when the guest has left the door
        night.e.Run(1.1f, 0.1f);

        EXPECT_EQ(night.Director().IsEnd(), c.settled);
        EXPECT_EQ(night.Logged("EndEvent Reward 10"), c.settled ? 1 : 0);
        EXPECT_EQ(onWinPanel, c.onWinPanel);
        EXPECT_EQ(EntryPoint::Instance()->SaveLoad()->LoadProgress()->Session.Gold, c.saved);
    }
}

}  // namespace
