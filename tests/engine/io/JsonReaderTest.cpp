/*
 * Checks JsonReader, which reads typed fields from a parsed object and adds a line to the caller's
 * list for each problem. Getters such as Int and Text take a fallback and return it when the field
 * is absent or wrong. Child and Items give readers for nested values that report into the same
 * list under a longer path, such as Rect.Size. One test expects an empty list; the other gives
 * wrong values and compares every line in order.
 */
#include "engine/io/JsonReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Assets.h"
#include "engine/io/Log.h"
#include "engine/io/MainThreadQueue.h"
#include "engine/io/TempFolder.h"

namespace {

using engine::Json;
using engine::JsonReader;

// The text must be valid JSON, because the result is dereferenced without a check.
Json Parse(const char* text) {
    return *engine::ParseJson(text);
}

TEST(JsonReader, ReadsWellFormedFieldsWithoutProblems) {
    const Json guest = Parse(R"({
        "ID": 7, "Speed": 1.5, "Boy": true, "Name": "Вася", "At": [10, -20],
        "Tint": "#ff800040", "Rect": {"Size": [3, 4]}, "Lines": [{"Text": "a"}, {"Text": "b"}]
    })");
    std::vector<std::string> problems;
    JsonReader reader(guest, "guests/vasya.json", problems);

    EXPECT_TRUE(reader.Require("ID"));
    EXPECT_EQ(reader.Int("ID", 0), 7);
    EXPECT_FLOAT_EQ(reader.Number("Speed", 0), 1.5f);
    // An absent field gives its fallback without a problem line; it takes Require to report that a
    // field is missing.
    EXPECT_FLOAT_EQ(reader.Number("Absent", 9), 9.0f);
    EXPECT_TRUE(reader.Flag("Boy", false));
    EXPECT_EQ(reader.Text("Name", ""), "Вася");
    EXPECT_EQ(reader.Pair("At", {}), engine::Vector2(10, -20));
    const engine::Color tint = reader.Colour("Tint", {});
    // Each pair of hex digits is divided by 255: in #ff800040 the green 80 is 128 and the alpha 40
    // is 64.
    EXPECT_FLOAT_EQ(tint.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(tint.a, 64.0f / 255.0f);
    EXPECT_EQ(reader.Child("Rect").Pair("Size", {}), engine::Vector2(3, 4));
    const auto lines = reader.Items("Lines");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].Where(), "Lines[1]");
    reader.OnlyFields({"ID", "Speed", "Boy", "Name", "At", "Tint", "Rect", "Lines"});
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(JsonReader, ReportsEachWrongFieldAsOneLineAndFallsBack) {
    TempFolder content;
    // Gives the Here field a file that exists, so Asset accepts it and only Picture is reported.
    TempFolder::Put(content / "pictures_here.png", "");
    engine::Log log;
    log.SetEchoToStderr(false);
    engine::MainThreadQueue completions;
    const engine::Assets assets(content.Path(), log, completions);
    const Json file = Parse(R"({
        "Speed": "fast", "ID": 2.5, "Big": 5000000000, "Boy": "yes", "Name": 5, "At": [1],
        "Tint": "#12345", "Picture": "pictures/none.png", "Here": "pictures_here.png",
        "Rect": {"Size": "wide"}, "Lines": [{"Text": 1}, "hello"], "Steps": {}, "Extra": 0
    })");
    std::vector<std::string> problems;
    JsonReader reader(file, "events/night.json", problems);

    EXPECT_FLOAT_EQ(reader.Number("Speed", 2), 2.0f);
    EXPECT_EQ(reader.Int("ID", 1), 1);
    // 5000000000 is whole but above 2147483647, the largest 32-bit int, so it gets a message of
    // its own, unlike the 2.5 in ID. Both return the fallback 1.
    EXPECT_EQ(reader.Int("Big", 1), 1);
    EXPECT_TRUE(reader.Flag("Boy", true));
    EXPECT_EQ(reader.Text("Name", "-"), "-");
    // A list of the wrong length gives the whole fallback (5, 6), not a mix such as (1, 6).
    EXPECT_EQ(reader.Pair("At", {5, 6}), engine::Vector2(5, 6));
    EXPECT_EQ(reader.Colour("Tint", engine::Color{}), engine::Color{});
    reader.Asset("Picture", assets, "picture");
    reader.Asset("Here", assets, "picture");
    reader.Require("Character");
    JsonReader rect = reader.Child("Rect");
    rect.Pair("Size", {});
    rect.Require("Pivot");
    // Items reports the string "hello" while it builds the list, before this loop reads any Text.
    // That is why Lines[1] comes ahead of Lines[0].Text in the expected lines.
    for (JsonReader& line : reader.Items("Lines")) {
        line.Text("Text", "");
    }
    EXPECT_EQ(reader.Array("Steps"), nullptr);
    // Name holds 5, so Child reports that an object was expected but still returns a usable
    // reader, and ReportHere adds its line at the same path.
    reader.Child("Name").ReportHere("needs a speaker");
    // Extra is the one key of the file left out here. Fields with wrong values are still listed,
    // since this check looks at names and not at values.
    reader.OnlyFields({"Speed", "ID", "Big", "Boy", "Name", "At", "Tint", "Picture", "Here", "Rect",
                       "Lines", "Steps"});

    const std::vector<std::string> expected{
        "events/night.json: Speed: expected a number",
        "events/night.json: ID: expected a whole number",
        "events/night.json: Big: whole number out of range",
        "events/night.json: Boy: expected true or false",
        "events/night.json: Name: expected a string",
        "events/night.json: At: expected [x, y]",
        "events/night.json: Tint: expected a colour \"#rrggbb\" or \"#rrggbbaa\"",
        "events/night.json: Picture: unknown picture pictures/none.png",
        "events/night.json: Character: missing field",
        "events/night.json: Rect.Size: expected [x, y]",
        "events/night.json: Rect.Pivot: missing field",
        "events/night.json: Lines[1]: expected an object",
        "events/night.json: Lines[0].Text: expected a string",
        "events/night.json: Steps: expected a list",
        "events/night.json: Name: expected an object",
        "events/night.json: Name: needs a speaker",
        "events/night.json: Extra: unknown field",
    };
    EXPECT_EQ(problems, expected);
}

}  // namespace
