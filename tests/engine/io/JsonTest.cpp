/*
 * Checks the engine's JSON helpers: objects keep the order in which their keys were added, broken
 * text gives an empty result with a reason, and bytes that are not UTF-8 do not stop a dump.
 */
#include "engine/io/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Json;

TEST(Json, CompactFormKeepsDeclarationOrder) {
    const std::string fresh =
        R"({"Session":{"Gold":10,"CurrentNight":0,"ScannerValue":3,"Treats":[{"Type":"Candy","Value":3},{"Type":"Cake","Value":3}],"DropoutsGuest":[]},"Shop":{"Items":[{"ID":"BannerItem1","PurchasedIndices":[],"SaveIndex":0},{"ID":"BannerItem2","PurchasedIndices":[],"SaveIndex":0},{"ID":"BackgroundItem","PurchasedIndices":[],"SaveIndex":0},{"ID":"WindowItem","PurchasedIndices":[],"SaveIndex":0},{"ID":"SpeakerItem","PurchasedIndices":[],"SaveIndex":0},{"ID":"SwingingItem","PurchasedIndices":[],"SaveIndex":0},{"ID":"HeadshakerItem","PurchasedIndices":[],"SaveIndex":0}]},"Tutor":{"IsPassed":false}})";
    // Subscripting an absent key creates it, so the order becomes Tutor, Shop, Session. A
    // container that sorts its keys would give exactly the reverse.
    Json built;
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
    // In order: no text, an unclosed object, a trailing comma, more text after a complete value,
    // and a string with a byte that is not UTF-8.
    for (const char* text : {"", "{", "{\"a\":1,}", "[1] 2", "\"\xff\""}) {
        SCOPED_TRACE(text);
        std::string error;

        const auto parsed = engine::ParseJson(text, &error);

        EXPECT_FALSE(parsed);
        // Searching backwards from position 0 can match only at the very start, so 0 means that
        // the message begins with these words.
        EXPECT_EQ(error.rfind("parse error", 0), 0u) << error;
    }
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    const Json value = {{"Name", std::string("ok\xff")}, {"Имя", "Реклама"}};

    const std::string text = engine::DumpJson(value);

    // The byte FF never occurs in UTF-8, so it becomes U+FFFD, written as EF BF BD. Valid Cyrillic
    // text passes through without being escaped.
    EXPECT_EQ(text, "{\"Name\":\"ok\xEF\xBF\xBD\",\"Имя\":\"Реклама\"}");
}

}  // namespace
