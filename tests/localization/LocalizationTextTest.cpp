#include <gtest/gtest.h>

#include <string>

#include "localization/LocalizationText.h"
#include "localization/LocalizedScene.h"

namespace {

// A root label with this list (the construction default when none is given).
std::string Label(const std::string& name, const std::string& translations = "") {
    return R"({"name": ")" + name + R"(", "text": {"text": "authored"}, "components": [)" +
           R"({"type": "LocalizationText", "_text": "@.")" +
           (translations.empty() ? "" : R"(, "_translations": )" + translations) + "}]}";
}

TEST(LocalizationText, ShowsTheCurrentLanguageAtStartAndOnEveryChangeElseEnglish) {
    struct Row {
        const char* translations;  // empty: the construction default
        Language language;
        const char* expected;
    };
    const Row rows[] = {
        {"", Language::Russian, "текст"},
        {"", Language::Spanish, "text"},
        {R"([{"language": "en", "text": "Hello"}])", Language::Turkish, "Hello"},
        {R"([{"language": "ru", "text": "Привет"}, {"language": "en", "text": "Hi"}])",
         Language::German, "Hi"},
        // The entry of the current language counts even when its text is empty.
        {R"([{"language": "ru", "text": ""}, {"language": "en", "text": "Hi"}])", Language::Russian,
         ""},
        // The first of two entries of one language.
        {R"([{"language": "en", "text": "Hi"}, {"language": "tr", "text": "Merhaba"},
             {"language": "tr", "text": "Selam"}])",
         Language::Turkish, "Merhaba"},
        // Neither the current language nor English: the label keeps what it shows.
        {R"([{"language": "de", "text": "Hallo"}])", Language::Spanish, "authored"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.translations);
        LocalizedScene scene;
        scene.Language(row.language);
        scene.Open("[" + Label("AtStart", row.translations) + "]");
        EXPECT_EQ(scene.Text("AtStart"), row.expected);

        scene.Language(Language::English);
        scene.Open("[" + Label("Follows", row.translations) + "]");
        scene.Language(row.language);
        EXPECT_EQ(scene.Text("Follows"), row.expected);
    }
}

// A label that first shows after language changes made while its panel was hidden, and that
// follows changes made while it is hidden again.
TEST(LocalizationText, OnAHiddenPanelShowsTheLanguageOfTheMomentItIsShown) {
    LocalizedScene scene;
    scene.Open(R"([{"name": "Panel", "active": false, "children": [)" +
               Label("Caption", R"([{"language": "en", "text": "Settings"},
                                    {"language": "ru", "text": "Настройки"},
                                    {"language": "de", "text": "Einstellungen"},
                                    {"language": "tr", "text": "Ayarlar"}])") +
               "]}]");
    engine::SceneObject& panel = *scene.game.Find("Panel");

    scene.Language(Language::Russian);
    scene.Language(Language::German);
    panel.SetActive(true);
    scene.game.Frames(1);
    EXPECT_EQ(scene.Text("Caption"), "Einstellungen");

    panel.SetActive(false);
    scene.Language(Language::Turkish);
    panel.SetActive(true);
    scene.game.Frames(1);
    EXPECT_EQ(scene.Text("Caption"), "Ayarlar");
}

TEST(LocalizationText, NewListsShowAtTheNextChangeOrAtOnceInTheDeviceLanguage) {
    LocalizedScene scene({"de"});
    scene.Open("[" + Label("Caption") + "]");
    scene.Language(Language::Russian);
    auto& label = *scene.game.Find("Caption")->GetComponent<LocalizationText>();

    // The list has the current language (Russian), so the device's language is shown.
    label.SetLocalization(
        {{Language::English, "Hi"}, {Language::Russian, "Привет"}, {Language::German, "Hallo"}});
    EXPECT_EQ(scene.Text("Caption"), "Hallo");

    label.SetTranslations({{Language::English, "Bye"}, {Language::Russian, "Пока"}});
    EXPECT_EQ(scene.Text("Caption"), "Hallo");
    scene.Language(Language::Russian);
    EXPECT_EQ(scene.Text("Caption"), "Пока");
}

}  // namespace
