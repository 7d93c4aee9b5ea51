/*
 * Plays scripts with key presses through pack_run::Play and reads the results from the state dumps
 * they print. Most cases start from the same stored run and the same steps to the first guest,
 * press their keys and dump. A case's check finds its dumps by index, in the order of the script's
 * dump commands. The last test uses focus commands in place of keys.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/PackRun.h"

// The keyboard played as the binary plays it, with the `key` command of scripted play: each key
// taps the button its action names when that button would take a tap, so a covered door takes
// no key. With `--seed 1` the night's first guest is Fox (103, false); with `--seed 3` it is Ann
// (101, true) asking for a cake.
namespace {

using pack_run::Door;
using pack_run::Json;
using pack_run::Object;
using pack_run::Play;
using pack_run::Text;
using pack_run::Visible;

// The wallet starts at 40, so in the checks 50 means a gain of 10 and 35 a loss of 5. With the
// tutorial passed, the menu offers the Continue button the scripts tap.
const std::string kStored = R"({"Session":{"Gold":40,"CurrentNight":0},"Tutor":{"IsPassed":true}})";
// Goes from the menu through the shop to a guest at the door. It uses taps, so a case built on it
// depends on no key but its own.
const std::string kToFirstGuest =
    "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\nwait 9\n";
const std::string kWallet = "Gameplay/TopBar/Wallet/Text";
const std::string kPause = "Gameplay/PauseMenu";

// An object missing from the dump counts as width 0, so the check that the passport has grown
// fails if the passport is not there.
double Width(const Json& dump, const std::string& path) {
    const Json* object = Object(dump, path);
    return object != nullptr ? (*object)["w"].get<double>() : 0.0;
}

struct KeyCase {
    const char* name;
    const char* flags;
    // The number of dump commands must cover the highest index that `check` reads, since the loop
    // below tests only that there is at least one dump.
    std::string script;  // its dumps
    std::function<void(const pack_run::Run&)> check;
};

TEST(KeysPlay, EachKeyDoesWhatItsButtonDoes) {
    const KeyCase cases[] = {
        {"Enter continues from the menu and starts the night from the shop", "",
         "wait 1\nkey Enter\nwait 1\nkey Enter\nwait 9\ndump\n",
         [](const pack_run::Run& run) {
             // A guest at the door means both presses worked: the first left the menu, the second
             // left the shop.
             EXPECT_EQ(Door(run.dumps[0])["guest"], 103);
             EXPECT_TRUE(Door(run.dumps[0])["playing"].get<bool>());
         }},
        {"Left sends away", "", kToFirstGuest + "key Left\nwait 2\ndump\n",
         [](const pack_run::Run& run) { EXPECT_EQ(Text(run.dumps[0], kWallet), "50"); }},
        {"Backspace sends away", "", kToFirstGuest + "key Backspace\nwait 2\ndump\n",
         [](const pack_run::Run& run) { EXPECT_EQ(Text(run.dumps[0], kWallet), "50"); }},
        {"2 hands over a cake, Right lets in", "--seed 3",
         kToFirstGuest + "key 2\ndump\nkey Right\nwait 2\ndump\n",
         [](const pack_run::Run& run) {
             // The first dump comes right after the key, while the guest is still at the door; the
             // second shows the pay once the guest was let in.
             EXPECT_EQ(Door(run.dumps[0])["given"], Json::array({"Cake"}));
             EXPECT_EQ(Text(run.dumps[1], kWallet), "50");
         }},
        {"1 hands over a candy, Enter lets in", "--seed 3",
         kToFirstGuest + "key 1\ndump\nkey Enter\nwait 2\ndump\n",
         [](const pack_run::Run& run) {
             EXPECT_EQ(Door(run.dumps[0])["given"], Json::array({"Candy"}));
             EXPECT_EQ(Text(run.dumps[1], kWallet), "35") << "let in without the cake it asked for";
         }},
        {"P opens and closes the passport, S scans", "",
         kToFirstGuest + "dump\nkey P\nwait 1\ndump\nkey P\nwait 1\ndump\nkey S\nwait 1\ndump\n",
         [](const pack_run::Run& run) {
             // The dumps are, in order: at rest, opened, closed again, scanned. Opening must widen
             // the passport by more than half, and closing must bring back exactly the first
             // width.
             const std::string passport = "Gameplay/PasportView";
             EXPECT_GT(Width(run.dumps[1], passport), 1.5 * Width(run.dumps[0], passport));
             EXPECT_EQ(Width(run.dumps[2], passport), Width(run.dumps[0], passport));
             const std::string charges = "Gameplay/Scanner/Button/Charges/ValueText";
             // Compared with the dump before the scan, not with a fixed number, so the test does
             // not depend on how many charges a night starts with.
             EXPECT_EQ(std::stoi(Text(run.dumps[3], charges)),
                       std::stoi(Text(run.dumps[2], charges)) - 1);
         }},
        // The menu covers the door: Left does nothing; Escape and Space close it.
        {"Escape opens the pause menu over the door, which takes no key; Space resumes", "",
         kToFirstGuest +
             "key Escape\nkey Left\ndump\nkey Space\ndump\nkey Escape\nkey Escape\ndump\n",
         [](const pack_run::Run& run) {
             EXPECT_TRUE(Visible(run.dumps[0], kPause));
             EXPECT_EQ(run.dumps[0]["timeScale"], 0.0);
             // Had Left reached the door, the guest would have been sent away for 10 and the
             // wallet would be on its way to 50.
             EXPECT_TRUE(Door(run.dumps[0])["guestAtDoor"].get<bool>());
             EXPECT_EQ(Text(run.dumps[0], kWallet), "40");
             EXPECT_FALSE(Visible(run.dumps[1], kPause));
             EXPECT_EQ(run.dumps[1]["timeScale"], 1.0);
             EXPECT_FALSE(Visible(run.dumps[2], kPause));
         }},
        {"Enter goes on from the night's results to the shop", "",
         kToFirstGuest + "wait 60\nkey Left\nwait 3\ndump\nkey Enter\nwait 1\ndump\n",
         [](const pack_run::Run& run) {
             EXPECT_TRUE(Visible(run.dumps[0], "Gameplay/CompleteDayPanel"));
             EXPECT_FALSE(Visible(run.dumps[1], "Gameplay/CompleteDayPanel"));
             EXPECT_TRUE(Visible(run.dumps[1], "Gameplay/ShopPanel"));
         }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = Play(c.script, kStored, c.flags);
        // Both assertions must come before the check: it indexes the dumps directly, which is
        // undefined on an empty list. A failure here ends the test, so later cases are not played.
        ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
        ASSERT_FALSE(run.dumps.empty());
        c.check(run);
    }
}

// Leaving the window in a night opens the pause menu; back, the night stays still until the
// player resumes it.
TEST(KeysPlay, LeavingTheWindowOpensThePauseMenuWhichWaitsForThePlayer) {
    const auto run = Play(kToFirstGuest +
                              "focus lost\nwait 1\ndump\nfocus gained\nwait 2\ndump\n"
                              "tap PauseMenu/Panel/ResumeButton\nwait 2\ndump\n",
                          kStored);
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    // The exact count is asserted because the lines below read all three dumps by index.
    ASSERT_EQ(run.dumps.size(), 3u);
    const std::string timer = "Gameplay/TopBar/Timer/Text";
    EXPECT_TRUE(Visible(run.dumps[0], kPause));
    EXPECT_TRUE(Visible(run.dumps[1], kPause));
    EXPECT_EQ(run.dumps[1]["timeScale"], 0.0);
    // The second dump comes after the focus has returned and a further wait, so an unchanged timer
    // shows that the night is still stopped. Once resumed, a wait of the same length must change
    // the text.
    EXPECT_EQ(Text(run.dumps[1], timer), Text(run.dumps[0], timer));
    EXPECT_FALSE(Visible(run.dumps[2], kPause));
    EXPECT_EQ(run.dumps[2]["timeScale"], 1.0);
    EXPECT_NE(Text(run.dumps[2], timer), Text(run.dumps[1], timer));
}

}  // namespace
