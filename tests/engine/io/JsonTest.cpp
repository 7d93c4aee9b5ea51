/*
 * Checks JSON reading and writing through ParseJson, DumpJson and NestsDeeperThan, with plain
 * strings for input and expected output. A parse hands back something that tests false on failure
 * and fills the caller's error string, whose opening words tell a syntax error from a refusal for
 * depth. Dumps are compared byte for byte, so key order, spacing and escaping all count.
 */
#include "engine/io/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Json;

TEST(Json, CompactFormKeepsDeclarationOrder) {
    const std::string fresh =
        R"({"Session":{"Gold":10,"CurrentNight":0,"ScannerValue":3,"Treats":[{"Type":"Candy","Value":3},{"Type":"Cake","Value":3}],"DropoutsGuest":[]},"Shop":{"Items":[{"ID":"BannerItem1","PurchasedIndices":[],"SaveIndex":0},{"ID":"BannerItem2","PurchasedIndices":[],"SaveIndex":0},{"ID":"BackgroundItem","PurchasedIndices":[],"SaveIndex":0},{"ID":"WindowItem","PurchasedIndices":[],"SaveIndex":0},{"ID":"SpeakerItem","PurchasedIndices":[],"SaveIndex":0},{"ID":"SwingingItem","PurchasedIndices":[],"SaveIndex":0},{"ID":"HeadshakerItem","PurchasedIndices":[],"SaveIndex":0}]},"Tutor":{"IsPassed":false}})";
    Json built;
    // The keys go in as Tutor, Shop, Session, the reverse of alphabetical, so an object that
    // sorted its keys would fail the last comparison.
    built["Tutor"]["IsPassed"] = false;
    built["Shop"] = Json::object();
    built["Session"]["Gold"] = -7;

    const auto parsed = engine::ParseJson(fresh);

    ASSERT_TRUE(parsed);
    EXPECT_EQ(engine::DumpJson(*parsed), fresh);
    EXPECT_EQ(engine::DumpJson(built),
              R"({"Tutor":{"IsPassed":false},"Shop":{},"Session":{"Gold":-7}})");
}

TEST(Json, ParseGivesNothingAndAReasonForBrokenText) {
    // In turn: no text, an unclosed object, a trailing comma, a second value after the first, and
    // a byte that is not valid UTF-8.
    for (const char* text : {"", "{", "{\"a\":1,}", "[1] 2", "\"\xff\""}) {
        SCOPED_TRACE(text);
        std::string error;

        const auto parsed = engine::ParseJson(text, &error);

        EXPECT_FALSE(parsed);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(error.rfind("parse error", 0), 0u) << error;
    }
}

// Text nested deeper than the bound is refused before it is parsed, whatever its shape; brackets
// inside strings, escaped quotes included, are not nesting.
TEST(Json, TextNestedDeeperThanTheBoundIsRefusedUnparsed) {
    const auto nested = [](int levels, const std::string& inner = "") {
        return std::string(static_cast<std::size_t>(levels), '[') + inner +
               std::string(static_cast<std::size_t>(levels), ']');
    };
    struct Case {
        const char* what;
        std::string text;
        bool refused;
    };
    const int bound = engine::MaxJsonDepth;
    std::string wide = "[";
    for (int i = 0; i < 1000; ++i) {
        // Each element is bound - 1 deep inside the outer bracket, so it just reaches the bound; a
        // count that did not fall at closings would refuse the text.
        wide += nested(bound - 1, "1") + ",";
    }
    // The last comma becomes the closing bracket.
    wide.back() = ']';
    const Case cases[] = {
        {"at the bound", nested(bound), false},
        {"one past it", nested(bound + 1), true},
        {"objects past it", std::string("{\"a\":") + nested(bound, "1") + "}", true},
        {"a long way past it, unclosed", std::string(1000000, '['), true},
        {"brackets in a string", "[\"" + std::string(1000, '[') + "\"]", false},
        {"an escaped quote keeps the string open", "[\"\\\"" + std::string(1000, '{') + "\"]",
         false},
        {"an escaped backslash ends it", "[\"\\\\\"," + nested(bound) + "]", true},
        {"closings before openings buy no depth", "]]]]" + nested(bound + 1), true},
        {"wide, not deep", wide, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;

        const auto parsed = engine::ParseJson(c.text, &error);

        EXPECT_EQ(engine::NestsDeeperThan(c.text, bound), c.refused);
        if (c.refused) {
            EXPECT_FALSE(parsed);
            // Some refused texts are also malformed, so this exact message, rather than a parse
            // error, shows that depth was checked first.
            EXPECT_EQ(error, "nested deeper than " + std::to_string(bound) + " levels");
        } else {
            EXPECT_TRUE(parsed) << error;
        }
    }
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    const Json value = {{"Name", std::string("ok\xff")}, {"Имя", "Реклама"}};

    const std::string text = engine::DumpJson(value);

    EXPECT_EQ(text, "{\"Name\":\"ok\xEF\xBF\xBD\",\"Имя\":\"Реклама\"}");
}

}  // namespace
