/*
 * Taps language buttons and checks that the language held by Initer, the visible buttons and
 * frames, and the labels that follow the language agree afterwards. Two tests open a small layout
 * put together from Button and Greeting in a LocalizedScene, and one hands such a layout to the
 * loader's check without opening it. The last one runs the game's own menu through GameHarness.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/LayoutLoader.h"
#include "localization/LocalizedScene.h"

namespace {

// A language button at height `y` of the canvas' centre, with its frame as a child.
std::string Button(const std::string& name, const std::string& language, bool isCanClosed,
                   int y = 0) {
    // `language` is pasted in as raw JSON, so a code needs its own quotes ("\"ru\"") while a
    // number such as 10 goes in bare. The child's name is the button's name with Frame added,
    // which is what the "_frame" reference relies on: "Russian" refers to "@RussianFrame".
    return R"({"name": ")" + name + R"(", "rect": {"position": [0, )" + std::to_string(y) +
           R"(], "size": [200, 120]}, "image": {"color": "#ffffff"}, "button": {},
       "components": [{"type": "LocalizationButton", "_language": )" +
           language + R"(, "_languageButton": "@.", "_frame": "@)" + name +
           R"(Frame", "_isCanClosed": )" + (isCanClosed ? "true" : "false") + R"(}],
       "children": [{"name": ")" +
           name + R"(Frame", "image": {"color": "#ff0000", "raycast": false}}]})";
}
// A label that follows the buttons.
const char* const Greeting = R"({"name": "Greeting", "text": {}, "components": [
    {"type": "LocalizationText", "_text": "@.", "_translations": [
      {"language": "en", "text": "Hello"}, {"language": "ru", "text": "Привет"}]}]})";

TEST(LocalizationButton, HidesWhileItsLanguageIsCurrentAndPressingSwapsTheButtons) {
    LocalizedScene scene;
    // The device language defaults to English, so the English button, given here by number instead
    // of by code, starts hidden. At 120 high and 300 to either side of the centre the buttons span
    // -360 to -240 and 240 to 360, so a tap can only hit one of them.
    scene.Open("[" + Button("Russian", "\"ru\"", true, -300) + "," +
               Button("English", "10", true, 300) + "," + Greeting + "]");
    EXPECT_TRUE(scene.game.Shown("Russian"));
    EXPECT_FALSE(scene.game.Shown("English"));
    EXPECT_FALSE(scene.FrameShown("RussianFrame"));

    scene.game.Tap("Russian");

    EXPECT_EQ(Initer::Instance()->CurrentLanguage(), Language::Russian);
    EXPECT_FALSE(scene.game.Shown("Russian"));
    EXPECT_TRUE(scene.game.Shown("English"));
    // The English button is back because English is no longer current, and for the same reason it
    // has no frame.
    EXPECT_FALSE(scene.FrameShown("EnglishFrame"));
    EXPECT_EQ(scene.Text("Greeting"), "Привет");

    scene.game.Tap("English");

    EXPECT_TRUE(scene.game.Shown("Russian"));
    EXPECT_FALSE(scene.game.Shown("English"));
    EXPECT_EQ(scene.Text("Greeting"), "Hello");
}

TEST(LocalizationButton, ThatStaysVisibleOnlyMovesItsFrameAndPressingTheCurrentOneBroadcastsAgain) {
    LocalizedScene scene({"ru"});
    scene.Open("[" + Button("Russian", "\"ru\"", false, -300) + "," +
               Button("English", "\"en\"", false, 300) + "," + Greeting + "]");
    int broadcasts = 0;
    // Connected after the scene is open, so that changes announced while booting are left out and
    // only the two taps below count.
    const engine::Connection counting =
        CurrentLanguage::Instance()->Changed.Connect([&](Language) { ++broadcasts; });
    EXPECT_TRUE(scene.FrameShown("RussianFrame"));
    EXPECT_FALSE(scene.FrameShown("EnglishFrame"));

    scene.game.Tap("English");

    EXPECT_TRUE(scene.game.Shown("Russian"));
    EXPECT_TRUE(scene.game.Shown("English"));
    EXPECT_FALSE(scene.FrameShown("RussianFrame"));
    EXPECT_TRUE(scene.FrameShown("EnglishFrame"));
    EXPECT_EQ(scene.Text("Greeting"), "Hello");

    // English is already current, so nothing on screen may move; the count reaching 2 is what
    // shows that this press was announced too.
    scene.game.Tap("English");

    EXPECT_EQ(broadcasts, 2);
    EXPECT_TRUE(scene.game.Shown("Russian"));
    EXPECT_FALSE(scene.FrameShown("RussianFrame"));
    EXPECT_TRUE(scene.FrameShown("EnglishFrame"));
    EXPECT_EQ(scene.Text("Greeting"), "Hello");
}

TEST(LocalizationButton, TheLanguageIsACodeOrANumberTheGameKnows) {
    struct Row {
        // JSON text, quotes included: "xx" is tried as a code and 99 as a number, while true is
        // neither.
        const char* language;
        const char* problem;  // empty: none
    };
    const Row rows[] = {
        {R"("de")", ""},
        {R"("pt-BR")", ""},
        {"37", ""},
        {R"("xx")",
         R"(scenes/test.json: Button.LocalizationButton._language: unknown language "xx")"},
        {"99", "scenes/test.json: Button.LocalizationButton._language: unknown language 99"},
        {"true", "scenes/test.json: Button.LocalizationButton._language: unknown language true"},
    };
    for (const Row& row : rows) {
        LocalizedScene scene;
        const auto layout =
            engine::ParseJson(R"({"objects": [)" + Button("Button", row.language, true) + "]}");
        ASSERT_TRUE(layout.has_value()) << row.language;
        std::vector<std::string> problems, warnings;

        // The path given to the loader is the one that opens each expected message. Warnings are
        // collected because Check takes them, but they are not compared.
        engine::LayoutLoader(scene.game.Engine().Content(), scene.game.Engine().Components(),
                             "scenes/test.json")
            .Check(std::make_shared<const engine::Json>(*layout), problems, warnings);

        // Comparing whole lists also shows that a bad value is reported once and a good one not at
        // all.
        const std::vector<std::string> expected = *row.problem == '\0'
                                                      ? std::vector<std::string>{}
                                                      : std::vector<std::string>{row.problem};
        EXPECT_EQ(problems, expected) << row.language;
    }
}

}  // namespace

namespace {

// The real menu: a language button of its settings turns the whole menu, the labels of panels
// not shown yet included.
TEST(LocalizationButton, TheMenusSettingsSwitchTheMenuToTheLanguageTapped) {
    GameHarness game;
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));
    // Reads the label of an object, or of a named descendant for buttons whose text sits in a
    // child. A name that is not found gives "(none)", which fails the comparison instead of
    // dereferencing null; an object that is found must have a TextLabel.
    const auto text = [&game](const std::string& object, const std::string& label = "") {
        const engine::SceneObject* found = game.Find(object);
        if (found != nullptr && !label.empty()) {
            found = found->FindDescendant(label);
        }
        return found == nullptr ? "(none)" : found->GetComponent<engine::TextLabel>()->Text();
    };
    EXPECT_EQ(text("NewGameButton", "Label"), "New game");

    game.Tap("SettingButton");
    game.Frames(1);
    game.Tap("LanguageButtonDE");
    game.Frames(1);

    EXPECT_EQ(Initer::Instance()->CurrentLanguage(), Language::German);
    EXPECT_EQ(text("SettingsTitle"), "Einstellungen");
    EXPECT_EQ(text("SoundCaption"), "Ton");
    EXPECT_EQ(text("SettingsCloseButton", "Label"), "Fertig");
    EXPECT_EQ(text("Tagline"), "Hüte die Tür. Rette die Party.");
    EXPECT_EQ(text("NewGameButton", "Label"), "Neues Spiel");
    // Looks at the frame image's own enabled flag, which is what marks the current language among
    // buttons that stay visible.
    const auto framed = [&game](const std::string& button) {
        return game.Find(button)
            ->FindDescendant("Frame")
            ->GetComponent<engine::ImageView>()
            ->Enabled();
    };
    EXPECT_TRUE(game.Shown("LanguageButtonEN"));
    EXPECT_TRUE(framed("LanguageButtonDE"));
    EXPECT_FALSE(framed("LanguageButtonEN"));

    game.Tap("SettingsCloseButton");
    // Shown directly, not through a tap. German was chosen before this, so its labels must have
    // picked up a change made while the panel was hidden.
    game.Find("Confirmation")->SetActive(true);
    game.Frames(1);
    EXPECT_EQ(text("ConfirmationTitle"), "Neu anfangen?");
    EXPECT_EQ(text("ConfirmationCloseButton", "Label"), "Weiterspielen");
}

}  // namespace
