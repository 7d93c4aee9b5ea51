/*
 * Reads endings through RecordPack, first a complete one and then a table of sparse ones under the
 * check. The table separates lists that are given but empty, which pass, from lists left out,
 * which are problems, and from partly translated lists, which only warn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EndingCFG.h"
#include "core/RecordPack.h"

namespace {

TEST(EndingCFG, ReadsItsWordsPictureAndVoices) {
    RecordPack pack;
    EndingCFG ending;

    const auto outcome = pack.Read(ending, R"({
      "Descriptions": [{"language": "en", "text": "Oh no."}, {"language": "ru", "text": "О нет."}],
      "Sprite": "pictures/figure.svg",
      "AudioClip": [{"language": "en", "audio": "voice/hi.wav"}, {"language": "ru", "audio": null}]
    })");

    EXPECT_EQ(outcome.problems, std::vector<std::string>{});
    ASSERT_EQ(ending.Descriptions.size(), 2u);
    EXPECT_EQ(ending.Descriptions[1].translation, "О нет.");
    EXPECT_EQ(ending.Sprite, "pictures/figure.svg");
    ASSERT_EQ(ending.AudioClip.size(), 2u);
    ASSERT_NE(ending.AudioClip[0].Audio, nullptr);
    EXPECT_EQ(ending.AudioClip[0].Audio->Reference(), "voice/hi.wav");
    // An explicit null keeps its place in the list and loads nothing, so the entry count stays
    // two.
    EXPECT_EQ(ending.AudioClip[1].Audio, nullptr);
}

TEST(EndingCFG, NoWordsIsNoEndingOfItsOwnButSomeWordsMustCoverEveryLanguage) {
    struct Case {
        const char* json;
        std::vector<std::string> problems;
        std::vector<std::string> warnings;
    };
    // In the second case both lists hold only English, so one warning names both for Russian. In
    // the third, the absent lists are problems and add no translation warning.
    const Case cases[] = {
        {R"({"Descriptions": [], "Sprite": "", "AudioClip": []})", {}, {}},
        {R"({"Descriptions": [{"language": "en", "text": "Oh no."}], "Sprite": "",
             "AudioClip": [{"language": "en"}]})",
         {},
         {"records/test.json: missing translations: Descriptions (ru), AudioClip (ru)"}},
        {R"({"Sprite": "pictures/gone.svg"})",
         {"records/test.json: Sprite: unknown picture pictures/gone.svg",
          "records/test.json: Descriptions: missing field",
          "records/test.json: AudioClip: missing field"},
         {}},
    };
    // The pack is shared while the ending is new each time, so each outcome must hold only its own
    // read's messages: the third case expects no warnings right after one that had some.
    RecordPack pack;
    for (const Case& c : cases) {
        EndingCFG ending;

        const auto outcome = pack.Read(ending, c.json, true);

        EXPECT_EQ(outcome.problems, c.problems) << c.json;
        EXPECT_EQ(outcome.warnings, c.warnings) << c.json;
    }
}

}  // namespace
