/*
 * Reads small JSON records into a character through RecordPack and compares the fields, problems,
 * warnings and loaded clips that come back. Each test has its own pack and character, so nothing
 * carries over between them. The check's warnings come from a Read whose third argument is true;
 * the dump test reads first, then describes the same object into a FieldWriter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CharacterCFG.h"
#include "core/RecordPack.h"
#include "core/Tool.h"
#include "engine/scene/FieldWriter.h"

namespace {

TEST(CharacterCFG, ReadsItsFigureAndEachLineWithItsVoices) {
    RecordPack pack;
    CharacterCFG character;

    const auto outcome = pack.Read(character, R"({
      "Sprite": "pictures/figure.svg",
      "Monologues": [
        {"Translations": [{"language": "en", "text": "Hi"}, {"language": "ru", "text": "Привет"}],
         "Audios": [{"language": "en", "audio": "voice/hi.wav"}, {"language": "ru"}]},
        {"Translations": [{"language": "en", "text": "Bye"}, {"language": "ru", "text": "Пока"}]}
      ]})");

    EXPECT_EQ(outcome.problems, std::vector<std::string>{});
    EXPECT_EQ(outcome.loaded, std::vector<std::string>{"voice/hi.wav"});
    EXPECT_EQ(character.Sprite, "pictures/figure.svg");
    ASSERT_EQ(character.Monologues.size(), 2u);
    const CharacterCFG::Monologue& first = character.Monologues[0];
    // Russian is asked for first with English as the fallback, so the second entry must be found
    // by its language, not its position.
    EXPECT_EQ(
        Tool::CheckedLanguageOrDefault(first.Translations, Language::Russian, Language::English),
        "Привет");
    ASSERT_EQ(first.Audios.size(), 2u);
    ASSERT_NE(first.Audios[0].Audio, nullptr);
    EXPECT_EQ(first.Audios[0].Audio->Reference(), "voice/hi.wav");
    EXPECT_EQ(first.Audios[1].Audio, nullptr);
    EXPECT_TRUE(character.Monologues[1].Audios.empty());  // left out: no voice
}

TEST(CharacterCFG, TheDumpWritesItBackAsContentWritesIt) {
    RecordPack pack;
    CharacterCFG character;
    // The voiceless entry spells out its null because the dump writes one; with the key left out
    // it would still read, but the comparison below would fail.
    const char* const written = R"({"Sprite": "pictures/figure.svg", "Monologues": [
        {"Translations": [{"language": "en", "text": "Hi"}, {"language": "ru", "text": "Привет"}],
         "Audios": [{"language": "en", "audio": "voice/hi.wav"}, {"language": "ru", "audio": null}]}]})";
    ASSERT_EQ(pack.Read(character, written).problems, std::vector<std::string>{});
    engine::FieldWriter fields;

    character.Describe(fields);

    EXPECT_EQ(fields.Result(), engine::Json::parse(written));
}

TEST(CharacterCFG, CheckTellsFaultsByLineAndGapsOnceForTheFile) {
    RecordPack pack;
    CharacterCFG character;

    const auto outcome = pack.Read(character, R"({
      "Monologues": [
        {"Translations": [{"language": "en", "text": "Hi"}],
         "Audios": [{"language": "en", "audio": "voice/none.wav"}]},
        {"Audio": []},
        {"Translations": [{"language": "en", "text": "Bye"}], "Audios": [{"language": "ru"}]}
      ]})",
                                   true);

    // The order counts: within a line, faults in the given fields come before missing fields, and
    // the record's own missing field comes last.
    const std::vector<std::string> problems{
        "records/test.json: Monologues[0].Audios[0].audio: unknown clip voice/none.wav",
        "records/test.json: Monologues[1].Audio: unknown field",
        "records/test.json: Monologues[1].Translations: missing field",
        "records/test.json: Sprite: missing field",
    };
    EXPECT_EQ(outcome.problems, problems);
    // Gaps of the whole record share one warning. The first line's Audios lacks Russian too but is
    // not listed, as its clip is already a problem.
    const std::vector<std::string> warnings{
        "records/test.json: missing translations: Monologues[0].Translations (ru), "
        "Monologues[2].Translations (ru), Monologues[2].Audios (en)",
    };
    EXPECT_EQ(outcome.warnings, warnings);
    EXPECT_EQ(outcome.loaded, std::vector<std::string>{});
}

}  // namespace
