/*
 * Feeds JSON texts to the parser of the selectable languages and compares both results: the
 * languages in their listed order and the problems found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/SelectableLanguages.h"

namespace {

TEST(SelectableLanguages, ParseListsKnownLanguagesOnceAndReportsTheRest) {
    struct Row {
        const char* text;
        std::vector<Language> languages;
        std::vector<std::string> problems;
    };
    // In the second row "EN" and "en" are the same language and appear once, and a bad entry
    // doesn't stop the rest. Problems give the index in the original list, so "xx" is number 3
    // even though only two languages were kept.
    const std::vector<Row> rows{
        {R"({"selectable": ["en", "ru", "de", "es", "tr"]})",
         {Language::English, Language::Russian, Language::German, Language::Spanish,
          Language::Turkish},
         {}},
        {R"({"selectable": ["EN", "pt-BR", "en", "xx", 10]})",
         {Language::English, Language::Portuguese},
         {"languages.json: selectable[3]: unknown language \"xx\"",
          "languages.json: selectable[4]: unknown language 10"}},
        {R"({"selectable": "en"})",
         {},
         {"languages.json: selectable: expected a list of language codes"}},
        {R"(["en"])", {}, {"languages.json: not a JSON object"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Fresh for each row, as Parse reports through it.
        std::vector<std::string> problems;

        const auto languages = SelectableLanguages::Parse(row.text, "languages.json", problems);

        EXPECT_EQ(languages, row.languages);
        EXPECT_EQ(problems, row.problems);
    }
}

}  // namespace
