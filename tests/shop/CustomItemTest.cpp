/*
 * Plays the decoration shop through taps on a Room and checks what a slot shows, what it owns and
 * what is saved. The usual banner catalogue has three entries: 0 is panel and needs no purchase, 1
 * is button_primary for 5, and 2 is button_secondary for an advertisement. Stopping at an entry
 * that is not owned is only a preview, while browsing onto entry 0 or an owned one makes it the
 * choice. HideBuy ends a preview by bringing the choice back, and ShowBuy opens the shop again.
 */
#include "hud/WalletMB.h"
#include "shop/CustomItem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Room.h"
#include "engine/ads/AdMediation.h"
#include "shop/ItemsManager.h"

namespace {

using Indices = std::vector<std::int32_t>;

struct Step {
    const char* tap;
    // The picture's name, then a dash if there is no buy button, or else the price or caption and
    // the icon, with "inert" added once the button has stopped responding.
    const char* shows;
};

// Taps the steps in turn; what the first banner shows after each.
std::vector<std::string> Play(Room& room, const std::vector<Step>& steps) {
    // Banner1 is read after each step whatever was tapped, so the effect of a tap on another slot
    // would not appear in this list.
    std::vector<std::string> seen;
    for (const Step& step : steps) {
        room.Tap(step.tap);
        seen.push_back(room.Shows("Banner1"));
    }
    return seen;
}

std::vector<std::string> Expected(const std::vector<Step>& steps) {
    // Takes the second column alone, so that a whole run is compared in one check and a failure
    // prints both lists.
    std::vector<std::string> out;
    for (const Step& step : steps) {
        out.push_back(step.shows);
    }
    return out;
}

TEST(CustomItem, AFreshProgressShowsEntryZeroEverywhereWithoutABuyButton) {
    Room room;

    ASSERT_EQ(room.problems, std::vector<std::string>{});
    EXPECT_EQ(room.Shows("Banner1"), "panel -");
    EXPECT_EQ(room.Shows("Banner2"), "panel -");
    EXPECT_EQ(room.Shows("Bobble"), "cat_portrait -");
    EXPECT_EQ(Room::Name(room.Find("Bobble/Body").GetComponent<engine::ImageView>()->picture),
              "cat_figure");
    EXPECT_TRUE(room.Find("Banner1/Next").ActiveSelf());
    EXPECT_TRUE(room.Find("Banner1/Prev").ActiveSelf());
}

// Back from entry 0 is the last entry, on from the last is entry 0, which is saved as the choice
// at once; a priced entry shows its price and the money icon, a free one the ad caption and icon.
TEST(CustomItem, BrowsingWrapsBothWaysAndLandingOnEntryZeroSavesIt) {
    Room room;
    const std::vector<Step> steps{
        {"Banner1/Prev", "button_secondary Watch icon_ad"},
        {"Banner1/Next", "panel -"},
        {"Banner1/Next", "button_primary 5 icon_coin"},
        {"Banner1/Next", "button_secondary Watch icon_ad"},
        {"Banner1/Next", "panel -"},
    };

    EXPECT_EQ(Play(room, steps), Expected(steps));
    // The path is 0, 2, 0, 1, 2, 0. The second and the last tap land on entry 0 and save; the
    // three previews save nothing.
    EXPECT_EQ(room.saved, 2);
    EXPECT_EQ(room.Record("BannerItem1").SaveIndex, 0);
    EXPECT_EQ(room.Shows("Banner2"), "panel -");
}

TEST(CustomItem, AnExactPriceIsPaidAndLeavesNothing) {
    Room room;
    // Exactly the price of entry 1, the smallest amount that still buys it.
    room.Wallet().SetTextToValue(5);
    room.Tap("Banner1/Next");

    room.Tap("Banner1/Buy");

    EXPECT_EQ(room.Shows("Banner1"), "button_primary -");
    EXPECT_EQ(room.Wallet().Value(), 0);
    EXPECT_EQ(room.root->Progress()->Session.Gold, 0);
    EXPECT_EQ(room.Record("BannerItem1").PurchasedIndices, Indices{1});
    EXPECT_EQ(room.Record("BannerItem1").SaveIndex, 0) << "a purchase alone chooses nothing";
    EXPECT_EQ(room.saved, 1);
}

// The wallet is one short, 4 against 5. The first Buy turns the button inert, the second changes
// nothing, and going on to entry 2 and back makes it live again. No step buys anything or lands on
// entry 0, so nothing is saved.
TEST(CustomItem, ShortMoneyKeepsThePriceOnAnInertButtonUntilTheNextBrowse) {
    Room room;
    room.Wallet().SetTextToValue(4);
    const std::vector<Step> steps{
        {"Banner1/Next", "button_primary 5 icon_coin"},
        {"Banner1/Buy", "button_primary 5 icon_coin inert"},
        {"Banner1/Buy", "button_primary 5 icon_coin inert"},
        {"Banner1/Next", "button_secondary Watch icon_ad"},
        {"Banner1/Prev", "button_primary 5 icon_coin"},
    };

    EXPECT_EQ(Play(room, steps), Expected(steps));
    EXPECT_EQ(room.Wallet().Value(), 4);
    EXPECT_EQ(room.Record("BannerItem1").PurchasedIndices, Indices{});
    EXPECT_EQ(room.saved, 0);
}

// An early close grants nothing; a watched one grants the entry once, however often it is asked.
TEST(CustomItem, AWatchedAdvertisementBuysTheEntryAndAnEarlyCloseDoesNot) {
    Room room;
    // From entry 0 this wraps to entry 2, the one paid for with an advertisement.
    room.Tap("Banner1/Prev");

    room.Tap("Banner1/Buy");
    room.provider->RewardedClosed.Invoke();
    const std::string afterClose = room.Shows("Banner1");
    // Copied before the second try, which adds to the record.
    const Indices ownedAfterClose = room.Record("BannerItem1").PurchasedIndices;
    room.Tap("Banner1/Buy");
    room.Tap("Banner1/Buy");
    // The two Buy taps before this showed an advertisement each, which with the closed one makes
    // three. The second completion must not add index 2 again.
    room.provider->RewardedCompleted.Invoke();
    room.provider->RewardedCompleted.Invoke();

    EXPECT_TRUE(room.e.Logger().Contains("Реклама за награду"));
    EXPECT_EQ(room.provider->shown.size(), 3u);
    EXPECT_EQ(afterClose, "button_secondary Watch icon_ad");
    EXPECT_EQ(ownedAfterClose, Indices{});
    EXPECT_EQ(room.Shows("Banner1"), "button_secondary -");
    EXPECT_EQ(room.Record("BannerItem1").PurchasedIndices, Indices{2});
    EXPECT_EQ(room.Slot("Banner1").CurrentIndex(), 2);
}

TEST(CustomItem, ABoughtEntryLeftForAPreviewStaysOwnedWhileTheOldChoiceReturns) {
    Room room;
    room.Wallet().SetTextToValue(10);
    room.Tap("Banner1/Next");
    room.Tap("Banner1/Buy");
    room.Tap("Banner1/Next");  // a preview of the advertised entry

    // Closing on an entry that is not owned goes back to the saved choice, still 0 here because
    // buying entry 1 did not select it.
    room.Shop().HideBuy();
    const std::string closed = room.Shows("Banner1");
    const std::int32_t choiceClosed = room.Record("BannerItem1").SaveIndex;
    room.Shop().ShowBuy();
    // Steps from the restored entry 0 to entry 1, which is owned by now.
    room.Tap("Banner1/Next");

    EXPECT_EQ(closed, "panel -");
    EXPECT_EQ(choiceClosed, 0);
    EXPECT_EQ(room.Shows("Banner1"), "button_primary -");
    EXPECT_EQ(room.Record("BannerItem1").SaveIndex, 1) << "browsing onto an owned entry chooses it";
    EXPECT_EQ(room.Record("BannerItem1").PurchasedIndices, Indices{1});
}

// The banners share a catalogue but not their records; the save is the documented text.
TEST(CustomItem, TwoBannersKeepSeparateRecordsAndTheSaveIsTheExactText) {
    Room room;
    room.Wallet().SetTextToValue(10);
    room.Tap("Banner1/Next");
    room.Tap("Banner1/Buy");
    room.Tap("Banner2/Next");  // the same entry, only previewed
    room.Tap("Bobble/Next");

    // Closing on an owned entry keeps it: Banner1 stands on the bought entry 1, so its SaveIndex
    // becomes 1. Banner2 and the bobblehead stand on previews and return to entry 0. The saved
    // Gold is 10 less the price of 5.
    room.Shop().HideBuy();

    EXPECT_EQ(room.Shows("Banner1"), "button_primary -");
    EXPECT_EQ(room.Shows("Banner2"), "panel -");
    EXPECT_EQ(room.Shows("Bobble"), "cat_portrait -");
    EXPECT_FALSE(room.Find("Banner1/Next").ActiveSelf());
    EXPECT_EQ(
        room.Stored(),
        R"({"Session":{"Gold":5,"CurrentNight":0,"ScannerValue":3,"Treats":[{"Type":"Candy","Value":3},{"Type":"Cake","Value":3}],"DropoutsGuest":[]},)"
        R"("Shop":{"Items":[{"ID":"BannerItem1","PurchasedIndices":[1],"SaveIndex":1},)"
        R"({"ID":"BannerItem2","PurchasedIndices":[],"SaveIndex":0},{"ID":"BackgroundItem","PurchasedIndices":[],"SaveIndex":0},)"
        R"({"ID":"WindowItem","PurchasedIndices":[],"SaveIndex":0},{"ID":"SpeakerItem","PurchasedIndices":[],"SaveIndex":0},)"
        R"({"ID":"SwingingItem","PurchasedIndices":[],"SaveIndex":0},{"ID":"HeadshakerItem","PurchasedIndices":[],"SaveIndex":0}]},)"
        R"("Tutor":{"IsPassed":true}})");
}

TEST(CustomItem, TheBobbleheadShowsTheBodyOfEachEntry) {
    Room room;

    room.Tap("Bobble/Next");

    // Portrait and body change together, already in the preview and before the 3 is paid.
    EXPECT_EQ(room.Shows("Bobble"), "frog_portrait 3 icon_coin");
    EXPECT_EQ(Room::Name(room.Find("Bobble/Body").GetComponent<engine::ImageView>()->picture),
              "frog_figure");
}

// A saved shop that lacks a slot's record gets a fresh one, written by the next save.
TEST(CustomItem, AMissingRecordIsMadeFreshAndWrittenWithTheNextSave) {
    Progress stored;
    stored.Tutor.IsPassed = true;
    stored.Shop.Items.erase(stored.Shop.Items.begin() + 1);  // BannerItem2
    Room room(stored);
    // Read before any tap, so it holds what loading alone left in the store.
    const std::string before = room.Stored();

    // Three steps go round the catalogue of three, from 0 to 1 to 2 to 0; the first two are
    // previews and do not save.
    room.Tap("Banner2/Next");
    room.Tap("Banner2/Next");
    room.Tap("Banner2/Next");  // back on entry 0: chosen and saved

    EXPECT_EQ(before.find("BannerItem2"), std::string::npos) << "nothing is written at load";
    EXPECT_TRUE(room.e.Logger().Contains(
        "Shop: the saved shop has no record for BannerItem2; a fresh one is kept and written with "
        "the next save"));
    // The fresh record goes to the end of the list, after HeadshakerItem, and not back to its old
    // second place.
    EXPECT_NE(room.Stored().find(R"({"ID":"HeadshakerItem","PurchasedIndices":[],"SaveIndex":0},)"
                                 R"({"ID":"BannerItem2","PurchasedIndices":[],"SaveIndex":0}]})"),
              std::string::npos)
        << room.Stored();
}

// A stored choice beyond the catalogue shows entry 0 and stays as stored until the player chooses.
TEST(CustomItem, AStoredChoiceBeyondTheCatalogueShowsEntryZeroAndIsKeptUntilChosenAnew) {
    Progress stored;
    stored.Tutor.IsPassed = true;
    // A catalogue of three has entries 0 to 2, so 7 lies past its end, both as the choice and as a
    // purchase.
    stored.Shop.Items[0].SaveIndex = 7;
    stored.Shop.Items[0].PurchasedIndices = {7};
    Room room(stored);

    const std::string shown = room.Shows("Banner1");
    // Closing normally keeps or restores a choice; here it must not write the displayed 0 over the
    // stored 7.
    room.Shop().HideBuy();
    const std::int32_t keptClosed = room.Record("BannerItem1").SaveIndex;
    room.Shop().ShowBuy();
    // Browsing starts from the displayed 0, not from 7: back to entry 2, then on to 0. Arriving
    // there counts as a choice and replaces the 7.
    room.Tap("Banner1/Prev");
    room.Tap("Banner1/Next");

    EXPECT_EQ(shown, "panel -");
    EXPECT_TRUE(room.e.Logger().Contains(
        "Shop: BannerItem1 has no entry 7 in its catalogue of 3; it shows entry 0 until the player "
        "chooses anew"));
    EXPECT_EQ(keptClosed, 7);
    EXPECT_EQ(room.Record("BannerItem1").SaveIndex, 0);
}

TEST(CustomItem, AnEmptyCatalogueKeepsTheAuthoredPictureAndIgnoresTheButtons) {
    // The second argument stands in for the banner catalogue, here an empty list.
    Room room(std::nullopt, "[]");

    // With no entries there is nowhere to wrap to, so the taps must leave the index at 0.
    room.Tap("Banner1/Prev");
    room.Tap("Banner1/Next");
    room.Tap("Banner1/Buy");
    room.Shop().HideBuy();

    EXPECT_EQ(room.problems, std::vector<std::string>{});
    EXPECT_EQ(room.Shows("Banner1"), " -");
    EXPECT_EQ(room.Slot("Banner1").CurrentIndex(), 0);
    EXPECT_TRUE(room.e.Logger().Contains(
        "Shop: BannerItem1 has no decorations in its catalogue; it keeps its authored picture"));
    EXPECT_EQ(room.Record("BannerItem1").SaveIndex, 0);
}

TEST(ItemsManager, ANegativePriceIsAContentProblem) {
    // A price of 0 is legal and means an advertisement, so only the second entry is reported, by
    // its index 1.
    Room room(std::nullopt, R"([{"Sprite": "pictures/ui/panel.svg", "Price": 0},
                                {"Sprite": "pictures/ui/panel.svg", "Price": -5}])");

    // ASSERT stops the test here if the list is empty, since the next check reads problems[0].
    ASSERT_EQ(room.problems.size(), 1u);
    EXPECT_NE(room.problems[0].find(
                  "Banners[1].Price: -5 is negative; a price is 0 (for an advertisement) or more"),
              std::string::npos)
        << room.problems[0];
}

}  // namespace
