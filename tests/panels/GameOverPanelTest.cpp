/*
 * Tests the panel shown when the game is lost: the picture, text and voice it presents, how it
 * holds time still, and where its two buttons lead. GameOver puts a default ending into the
 * controller's settings; tests that care about the content pass an ending to TrySetCFG and then
 * activate the panel. Advertisements are played out by firing the provider's events by hand.
 */
#include "panels/GameOverPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/ui/ImageView.h"
#include "panels/PanelScene.h"

namespace {

constexpr const char* Refs = R"(, "GameOverPanel": "@Ending")";
// Description and LocText refer to the same object, which carries both the label and the component
// that translates it.
constexpr const char* Layout = R"(
    {"name": "Ending", "active": false, "components": [{"type": "GameOverPanel",
        "ContinueButton": "@Continue", "RestartButton": "@Restart", "View": "@Picture",
        "Description": "@Text", "LocText": "@Text"}],
      "children": [
        {"name": "Continue", "button": {}}, {"name": "Restart", "button": {}},
        {"name": "Picture", "image": {}},
        {"name": "Text", "text": {}, "components": [{"type": "LocalizationText", "_text": "@."}]}]})";

// Every call makes a new object, so comparing pointers tells two clips apart even when their
// reference is the same.
std::shared_ptr<const engine::AudioClip> Clip(const char* reference) {
    return std::make_shared<engine::AudioClip>(reference, 3.0f);
}

// A null `english` gives an ending without a description, and `russian` is then ignored; otherwise
// both texts are needed. A null `voice` leaves the ending without a clip, and a given one is filed
// under English only.
EndingCFG Ending(const char* english, const char* russian, const char* picture,
                 std::shared_ptr<const engine::AudioClip> voice) {
    EndingCFG ending;
    if (english != nullptr) {
        ending.Descriptions = {{Language::English, english}, {Language::Russian, russian}};
    }
    ending.Sprite = picture;
    if (voice) {
        ending.AudioClip = {{Language::English, std::move(voice)}};
    }
    return ending;
}

class GameOver : public PanelScene {
  public:
    // The base has built the scene by the time `panel` is bound to its component, and `voice`
    // holds its clip before the body stores it in the default ending.
    GameOver() : PanelScene(Refs, Layout), panel(Panel<GameOverPanel>("Ending")) {
        Controller()._settings.DefaultEnding = Ending("The party is over.", "Вечеринка окончена.",
                                                      "pictures/endings/default.svg", voice);
    }
    std::string Picture() { return Find("Picture").GetComponent<engine::ImageView>()->picture; }

    std::shared_ptr<const engine::AudioClip> voice = Clip("voice/default");
    GameOverPanel& panel;
};

// An ending without a description is replaced as a whole by the default one, picture and voice
// included; one with a description is shown as it is, in the current language, and a language
// change while it is shown translates it again.
TEST(GameOverPanel, ShowsTheEndingOrTheDefaultOneWhenItHasNoDescription) {
    GameOver scene;
    ASSERT_EQ(scene.problems, std::vector<std::string>{});
    Initer::Instance()->ChangeLanguage(Language::Russian);

    // Picture and voice are given so that the test can see them dropped along with the missing
    // description.
    scene.panel.TrySetCFG(Ending(nullptr, nullptr, "pictures/endings/cat.svg", Clip("voice/cat")));
    scene.panel.Object().SetActive(true);
    scene.e.Frame(0.1f);
    // Copied now, because the same panel is shown again below with another ending.
    const std::string fallbackText = scene.TextOf("Text");
    const std::string fallbackPicture = scene.Picture();
    // Russian is current but the clip is filed under English, so a language with no clip of its
    // own must get the English one.
    const bool fallbackVoice =
        scene.panel.AudioSource->IsPlaying() && scene.panel.AudioSource->clip == scene.voice;
    // Hidden first, so that the next ending goes through a fresh activation.
    scene.panel.Object().SetActive(false);

    const auto catVoice = Clip("voice/cat");
    scene.panel.TrySetCFG(
        Ending("A cat got in.", "Кот пробрался.", "pictures/endings/cat.svg", catVoice));
    scene.panel.Object().SetActive(true);
    scene.e.Frame(0.1f);
    const std::string ownText = scene.TextOf("Text");
    // No frame runs between this call and the checks, so the label has to be translated within the
    // call.
    Initer::Instance()->ChangeLanguage(Language::English);

    EXPECT_EQ(fallbackText, "Вечеринка окончена.");
    EXPECT_EQ(fallbackPicture, "pictures/endings/default.svg");
    EXPECT_TRUE(fallbackVoice);
    EXPECT_EQ(ownText, "Кот пробрался.");
    EXPECT_EQ(scene.Picture(), "pictures/endings/cat.svg");
    EXPECT_EQ(scene.panel.AudioSource->clip, catVoice);
    EXPECT_EQ(scene.TextOf("Text"), "A cat got in.");
}

TEST(GameOverPanel, AnEndingWithoutVoiceKeepsTheVoiceQuiet) {
    GameOver scene;

    scene.panel.TrySetCFG(
        Ending("A cat got in.", "Кот пробрался.", "pictures/endings/cat.svg", nullptr));
    scene.panel.Object().SetActive(true);

    // The ending has a description, so it is used as it is: the default ending's voice must not
    // fill the gap.
    EXPECT_EQ(scene.panel.GopnikVoice, nullptr);
    EXPECT_FALSE(scene.panel.AudioSource->IsPlaying());
}

TEST(GameOverPanel, TheVoiceLineFollowsTheSoundFlag) {
    GameOver scene;
    Initer::Instance()->ChangeIsSound();  // off

    // An empty ending has no description, so the default one is used and there is a voice to
    // silence.
    scene.panel.TrySetCFG(EndingCFG{});
    scene.panel.Object().SetActive(true);
    const float whileOff = scene.panel.AudioSource->volume;
    Initer::Instance()->ChangeIsSound();  // on again

    // The flag works through the volume: once it is on again the line is heard at full volume
    // without the panel being shown anew.
    EXPECT_TRUE(scene.panel.AudioSource->IsPlaying());
    EXPECT_EQ(whileOff, 0.0f);
    EXPECT_EQ(scene.panel.AudioSource->volume, 1.0f);
}

// The game stands still while the panel is shown; only a completed advertisement continues it,
// which resumes play and lets time run again.
TEST(GameOverPanel, FreezesTheGameUntilAContinueThroughACompletedAdvertisement) {
    GameOver scene;
    int nextGuests = 0;  // play resumes with the next guest
    // Other news from the controller leaves the count as it is.
    const engine::Connection resumed = scene.Controller().NightAction.Connect(
        [&nextGuests](Night::News news) { nextGuests += news == Night::News::NewGuest ? 1 : 0; });
    scene.panel.Object().SetActive(true);
    const float frozen = scene.TimeScale();

    scene.panel.ContinueButton->Click();
    // Closed without completion: the panel must stay, time must stay frozen and no guest may come,
    // even after the frames run next.
    scene.provider->RewardedClosed.Invoke();
    scene.e.Run(0.5f, 0.1f);
    const bool openAfterClosedAd = scene.panel.Object().ActiveSelf();
    const float stillFrozen = scene.TimeScale();
    const int resumedAfterClosedAd = nextGuests;
    // The button has to work a second time, after an advertisement that was closed early.
    scene.panel.ContinueButton->Click();
    scene.provider->RewardedCompleted.Invoke();

    EXPECT_EQ(frozen, 0.0f);
    EXPECT_TRUE(openAfterClosedAd);
    EXPECT_EQ(stillFrozen, 0.0f);
    EXPECT_EQ(resumedAfterClosedAd, 0);
    EXPECT_FALSE(scene.panel.Object().ActiveSelf());
    EXPECT_EQ(scene.TimeScale(), 1.0f);
    EXPECT_EQ(nextGuests, 1);
    EXPECT_FALSE(scene.Controller().IsGameOver());
}

TEST(GameOverPanel, RestartReloadsTheSceneAndAsksForAnInterstitial) {
    GameOver scene;
    scene.panel.Object().SetActive(true);

    scene.panel.RestartButton->Click();

    // No frame has run since the click, so the load is still under way when it is checked.
    EXPECT_TRUE(scene.e.Scenes().IsLoading());
    EXPECT_EQ(scene.Interstitials(), 1);
    // Restarting must not write any progress.
    EXPECT_EQ(scene.saved, 0);
}

}  // namespace
