/*
 * Checks the two guest passports of the night's scene: which treat marks and texts a guest record
 * puts on them, and how the large one opens from the small one and closes back into it. A layout
 * in JSON is built into an engine, and both passports are reached through the EntryPoint's
 * references. SetCFG fills them at once, so those checks follow the call directly, while opening,
 * closing and fading need frames to be run by hand. The fixture has no services object and
 * therefore reads English; the language test opens the same layout with services and changes the
 * language between two fills.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BuildLayout.h"
#include "QuietOptions.h"
#include "core/GuestCFG.h"
#include "engine/Engine.h"
#include "engine/scene/LayoutLoader.h"
#include "engine/scene/SceneObject.h"
#include "hud/PassportButtonMB.h"
#include "hud/PassportMB.h"
#include "localization/LocalizedScene.h"
#include "room/EntryPoint.h"
#include "scenes/GameScenes.h"

namespace {

// Both passports under a scene root: the small one at the bottom left, with treat marks and a
// name label but no portrait; the large one lying on it, closed, with every text.
const char* const Passports = R"([{"name": "Root", "components": [
    {"type": "EntryPoint", "Refs": {"GamePlayController": "@Controller", "Wallet": "@Wallet",
                                    "Timer": "@Timer", "PasportView": "@Large",
                                    "PasportViewButton": "@Small"}}],
  "children": [
    {"name": "Controller", "components": [{"type": "GamePlayController"}]},
    {"name": "Wallet", "text": {}, "components": [{"type": "WalletMB", "Text": "@."}]},
    {"name": "Timer", "text": {}, "components": [{"type": "TimerMB", "Text": "@."}]},
    {"name": "Small", "rect": {"position": [-300, 700], "size": [200, 140]}, "image": {},
     "button": {}, "fade": {"alpha": 0, "touches": true},
     "components": [{"type": "PassportButtonMB", "Button": "@.", "Rect": "@.",
                     "Refs": {"Lable": "@Lable", "Name": "@Name", "ViewGroup": "@.",
                              "Candy": "@Candy", "Cake": "@Cake"}}],
     "children": [{"name": "Lable", "image": {}}, {"name": "Candy"}, {"name": "Cake"},
                  {"name": "Name", "text": {"text": "as authored"}}]},
    {"name": "OpenMarker", "rect": {"position": [0, -100], "size": [900, 1200]}},
    {"name": "Large", "rect": {"position": [-300, 700], "size": [200, 140]}, "image": {},
     "button": {}, "fade": {"alpha": 0, "touches": false},
     "components": [{"type": "PassportMB", "Rect": "@.", "OpenRect": "@../OpenMarker",
                     "Button": "@.", "passportButtonMB": "@../Small", "Duration": 0.4,
                     "Refs": {"View": "@Portrait", "Lable": "@Lable", "Title": "@Title",
                              "Name": "@Name", "Purpose": "@Purpose", "Place": "@Place",
                              "ViewGroup": "@.", "InvisibleDuration": 0.2,
                              "Candy": "@Candy", "Cake": "@Cake"},
                     "_nameStrings": [{"language": "en", "text": "Name:"},
                                      {"language": "de", "text": "Vorname:"}],
                     "_purposeStrings": [{"language": "en", "text": "Purpose:"},
                                         {"language": "de", "text": "Zweck:"}],
                     "_placeStrings": [{"language": "en", "text": "From:"},
                                       {"language": "de", "text": "Aus:"}]}],
     "children": [{"name": "Portrait", "image": {}}, {"name": "Lable", "image": {}},
                  {"name": "Candy"}, {"name": "Cake"}, {"name": "Title", "text": {}},
                  {"name": "Name", "text": {}}, {"name": "Purpose", "text": {}},
                  {"name": "Place", "text": {}}]}]}])";

// Title, name, purpose and place all differ between English and German, so a text taken from the
// wrong language shows up in a comparison. Tests that need a gap in the translations overwrite
// single lists of their own copy.
GuestCFG Guest() {
    GuestCFG guest;
    guest.View = "pictures/guests/frog_portrait.svg";
    guest.Titles = {{Language::English, "Party frog"}, {Language::German, "Partyfrosch"}};
    guest.Names = {{Language::English, "Hop"}, {Language::German, "Hüpf"}};
    guest.Purposes = {{Language::English, "Dancing"}, {Language::German, "Tanzen"}};
    guest.Places = {{Language::English, "The pond"}, {Language::German, "Der Teich"}};
    return guest;
}

// The two passports in a scene of their own, without the services object (so in English).
class Passport : public ::testing::Test {
  protected:
    // The component types must be registered before the layout is built, as it names them by type.
    Passport() {
        GameScenes::Register(e, GameOptions{});
        // Passports is a bare array of objects, so it is wrapped here into the object with an
        // "objects" entry that the fixture hands to BuildLayout.
        const std::vector<std::string> problems = BuildLayout(
            e, std::make_shared<const engine::Json>(
                   engine::Json::parse(std::string(R"({"objects": )") + Passports + "}")));
        // A fatal ASSERT cannot be used in a constructor, so a layout problem is recorded and the
        // constructor goes on.
        EXPECT_EQ(problems, std::vector<std::string>{});
        // The EntryPoint comes from the layout just built, so this lookup has to follow
        // BuildLayout.
        large = EntryPoint::Instance()->Refs.PasportView.Get();
        small = EntryPoint::Instance()->Refs.PasportViewButton.Get();
        e.Frame(0.01f);
    }
    engine::SceneObject& Large() const { return large->Object(); }
    engine::SceneObject& Small() const { return small->Object(); }
    float Alpha() const { return large->Refs.ViewGroup->alpha; }
    // Positions and sizes come out of float arithmetic, hence a tolerance of 0.01 on each axis
    // instead of equality.
    static bool Near(engine::Vector2 a, engine::Vector2 b) {
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
    }
    // The rect's size on the canvas, its scale and its parents' included.
    static engine::Vector2 WorldSize(const engine::Rect& rect) {
        // Corners 1 and 3 are both neighbours of corner 0, so the two distances are the width and
        // the height, also for a rotated rect.
        const auto corners = rect.WorldCorners();
        return {(corners[1] - corners[0]).Length(), (corners[3] - corners[0]).Length()};
    }
    // Same place and same visible size, compared on the canvas: it makes no difference whether a
    // rect got its size from its own fields, its scale or its parents.
    static bool Covers(const engine::Rect& at, const engine::Rect& target) {
        return Near(at.WorldPosition(), target.WorldPosition()) &&
               Near(WorldSize(at), WorldSize(target));
    }
    bool LiesOnSmall() const { return Covers(Large().GetRect(), Small().GetRect()); }
    bool LiesOpen() const {
        return Covers(Large().GetRect(), Large().Parent()->FindPath("OpenMarker")->GetRect());
    }
    // Runs `seconds` and returns the highest alpha of the large passport meanwhile.
    float RunWatchingAlpha(float seconds) {
        // The value before the first frame counts too. Watching every frame catches a brief flash
        // that the final alpha would no longer show.
        float highest = Alpha();
        for (float t = 0.0f; t < seconds; t += 0.02f) {
            e.Frame(0.02f);
            highest = std::max(highest, Alpha());
        }
        return highest;
    }

    engine::Engine e{QuietOptions(PARTYDOOR_SOURCE_DIR "/content")};
    // Borrowed from the engine's scene and set in the constructor; they must not be used after the
    // engine is gone.
    PassportMB* large = nullptr;
    PassportButtonMB* small = nullptr;
};

// The same two passports go through all cases in turn, so marks must also be taken away again:
// after the candy case, the cake case expects Candy hidden. The label is expected whenever at
// least one treat is wanted.
TEST_F(Passport, TreatMarksShowExactlyTheWantedTreatsOnBothPassports) {
    struct Case {
        std::vector<TreatType> wanted;
        bool lable, candy, cake;
    };
    const Case cases[] = {
        {{}, false, false, false},
        {{TreatType::Candy}, true, true, false},
        {{TreatType::Cake}, true, false, true},
        {{TreatType::Cake, TreatType::Candy}, true, true, true},
    };
    const GuestCFG guest = Guest();
    for (const Case& c : cases) {
        // The casts give the list one element type, the shared base, through which both passports
        // are filled alike.
        for (Pasport* passport : {static_cast<Pasport*>(large), static_cast<Pasport*>(small)}) {
            passport->SetCFG(&guest, c.wanted);
            const std::string which =
                passport->Object().Name() + " wanting " + std::to_string(c.wanted.size());
            EXPECT_EQ(passport->Refs.Lable->Object().ActiveSelf(), c.lable) << which;
            EXPECT_EQ(passport->Refs.Candy->ActiveSelf(), c.candy) << which;
            EXPECT_EQ(passport->Refs.Cake->ActiveSelf(), c.cake) << which;
        }
    }
    // Without a portrait the small passport only shows the marks: its text stays as it was.
    EXPECT_EQ(small->Refs.Name->Text(), "as authored");
}

TEST_F(Passport, TextsAreCaptionBlankAndTheGuestsTextWithTheLookupsFallBack) {
    GuestCFG guest = Guest();
    large->SetCFG(&guest, {});
    EXPECT_EQ(large->Refs.View->picture, "pictures/guests/frog_portrait.svg");
    EXPECT_EQ(large->Refs.Title->Text(), "Party frog");
    EXPECT_EQ(large->Refs.Name->Text(), "Name: Hop");
    EXPECT_EQ(large->Refs.Purpose->Text(), "Purpose: Dancing");
    EXPECT_EQ(large->Refs.Place->Text(), "From: The pond");

    // The guest is changed in place, and the passport is filled again to pick that up. With
    // Russian as the sole entry, the name falls back to it; with no entry at all, the caption is
    // followed by the lookup's placeholder text.
    guest.Names = {{Language::Russian, "Прыг"}};  // neither English nor the current language
    guest.Places = {};
    large->SetCFG(&guest, {});
    EXPECT_EQ(large->Refs.Name->Text(), "Name: Прыг");
    EXPECT_EQ(large->Refs.Place->Text(), "From: Translation not available");

    // Candy is passed on purpose: the previous fill wanted no treats and hid the label, so a label
    // that appears now would mean the call was not ignored.
    large->SetCFG(nullptr, {TreatType::Candy});  // no guest: nothing changes
    EXPECT_EQ(large->Refs.Name->Text(), "Name: Прыг");
    EXPECT_FALSE(large->Refs.Lable->Object().ActiveSelf());
}

TEST_F(Passport, TheSmallPassportFadesInAndOut) {
    small->Show();
    e.Run(0.6f, 0.05f);
    // Kept before the fade-out starts, since the checks come after both runs. Each run of 0.6
    // seconds has to be long enough for alpha to land exactly on its end value.
    const float shown = small->Refs.ViewGroup->alpha;
    small->Fade();
    e.Run(0.6f, 0.05f);
    EXPECT_EQ(shown, 1.0f);
    EXPECT_EQ(small->Refs.ViewGroup->alpha, 0.0f);
}

TEST_F(Passport, TappingTheSmallOneOpensTheLargeOneWhichClosesBackIntoItWhenTapped) {
    small->Button->Click();
    // Read before any frame runs: the small button must stop taking clicks with the tap itself,
    // not when the flight ends.
    const bool smallTappable = small->Button->AcceptsClicks();
    e.Run(0.5f, 0.02f);
    EXPECT_FALSE(smallTappable);
    EXPECT_TRUE(LiesOpen());
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(large->Refs.ViewGroup->takesTouches);

    large->Button->Click();
    // Closing hands the touches back at once as well, while the large passport is still in flight.
    EXPECT_TRUE(small->Button->AcceptsClicks());
    EXPECT_FALSE(large->Refs.ViewGroup->takesTouches);
    // The flight takes 0.4 seconds and the fade-out after it 0.2. At 0.42 the passport has landed
    // and barely begun to fade; the next 0.3 seconds bring the total to 0.72, past the end at 0.6.
    e.Run(0.42f, 0.02f);
    // Back on the small one, still visible: the fade-out follows the flight.
    EXPECT_TRUE(LiesOnSmall());
    EXPECT_GT(Alpha(), 0.5f);
    e.Run(0.3f, 0.02f);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(LiesOnSmall());
}

TEST_F(Passport, ReopeningWhileClosingCancelsTheRestOfTheClose) {
    // The close lasts 0.6 seconds in all, so 0.2 is halfway through the flight and 0.5 halfway
    // through the fade. The second round starts with the passport still open from the first.
    for (const float reopenAfter : {0.2f /* during the flight */, 0.5f /* during the fade */}) {
        large->Open();
        e.Run(0.5f, 0.02f);
        large->Close();
        e.Run(reopenAfter, 0.02f);
        const float alphaAtReopen = Alpha();

        small->Button->Click();
        // Longer than what was left of the close, 0.4 or 0.1 seconds, so a leftover step of it
        // would have run by now and spoiled the checks below.
        e.Run(1.0f, 0.02f);

        // Proves that the reopening came before the close was over; at alpha 0 this would be an
        // ordinary opening.
        EXPECT_GT(alphaAtReopen, 0.0f) << reopenAfter;
        EXPECT_TRUE(LiesOpen()) << reopenAfter;  // no final snap onto the small one
        EXPECT_EQ(Alpha(), 1.0f) << reopenAfter;
        EXPECT_TRUE(large->Refs.ViewGroup->takesTouches) << reopenAfter;
        EXPECT_FALSE(small->Button->AcceptsClicks()) << reopenAfter;
    }
}

TEST_F(Passport, ClosingAClosedPassportShowsNothing) {
    // Switched off by hand so that the last check shows Close itself making the small button
    // clickable again, even with nothing to close.
    small->Button->interactable = false;
    large->Close();
    const float highest = RunWatchingAlpha(1.0f);
    EXPECT_EQ(highest, 0.0f);
    EXPECT_TRUE(LiesOnSmall());
    EXPECT_TRUE(small->Button->AcceptsClicks());
}

// With the services object, the texts come in its current language; a new fill follows a change.
TEST(PassportLanguage, TextsFollowTheCurrentLanguageOnTheNextFill) {
    LocalizedScene scene({"de"});
    // Here the bare array is passed as it is, without the wrapping the fixture does.
    scene.Open(Passports);
    PassportMB* large = EntryPoint::Instance()->Refs.PasportView.Get();
    ASSERT_NE(large, nullptr);
    const GuestCFG guest = Guest();

    large->SetCFG(&guest, {});
    EXPECT_EQ(large->Refs.Title->Text(), "Partyfrosch");
    EXPECT_EQ(large->Refs.Name->Text(), "Vorname: Hüpf");
    EXPECT_EQ(large->Refs.Place->Text(), "Aus: Der Teich");

    // Captions and guest texts exist in English and German alone, so after the refill the name
    // goes from "Vorname: Hüpf" to "Name: Hop", caption and text both falling back.
    scene.Language(Language::Spanish);                     // no Spanish anywhere: English
    EXPECT_EQ(large->Refs.Name->Text(), "Vorname: Hüpf");  // the passport waits for a new fill
    large->SetCFG(&guest, {});
    EXPECT_EQ(large->Refs.Name->Text(), "Name: Hop");
    EXPECT_EQ(large->Refs.Purpose->Text(), "Purpose: Dancing");
}

}  // namespace
