/*
 * Builds easing curves from JSON and checks the values between, at and beyond their keys. Bad
 * input does not stop the parsing: it adds lines to a caller's problem list, and the curve is
 * built from what remains.
 */
#include "engine/tween/EasingCurve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::EasingCurve;
using Json = nlohmann::ordered_json;

TEST(EasingCurve, StraightLinesBetweenKeysAndFlatOutsideThem) {
    std::vector<std::string> problems;

    const EasingCurve curve =
        EasingCurve::FromJson(Json::parse(R"({"keys": [[0.2,0.1],[0.5,0.8],[1,1]]})"), problems);

    EXPECT_TRUE(problems.empty());
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.1f);
    // 0.35 is halfway from 0.2 to 0.5, so the value is halfway from 0.1 to 0.8, which is 0.45.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.35f), 0.45f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.8f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.9f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 1.0f);
}

TEST(EasingCurve, TangentsBendTheSegment) {
    std::vector<std::string> problems;
    // Flat at both ends: a smooth step, 0.5 at the middle, below the line before it.
    const EasingCurve curve =
        EasingCurve::FromJson(Json::parse(R"({"keys": [[0,0,0,0],[1,1,0,0]]})"), problems);

    const float quarter = curve.Evaluate(0.25f);

    EXPECT_TRUE(problems.empty());
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    // With s = 0.25 this is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(quarter, 0.15625f);  // 3s^2 - 2s^3
}

TEST(EasingCurve, BadDataIsReportedOneLineEachAndLeftOut) {
    struct Case {
        const char* json;
        std::size_t problems;
        float atHalf;  // what the curve gives with the bad parts left out
    };
    // Unusable data still gives 0.5 at the middle. Where only the key [0,0] survives, the curve is
    // flat at 0. Keys out of order cost one problem line, yet the key at 0.5 still counts.
    const Case cases[] = {
        {R"({})", 1, 0.5f},
        {R"({"keys": "fast"})", 1, 0.5f},
        {R"([1, 2])", 1, 0.5f},
        {R"({"keys": []})", 0, 0.5f},
        {R"({"keys": [[0,0], [0.5], ["a",1], [1,1]]})", 2, 0.5f},
        {R"({"keys": [[0,0], [1,1,2], {"t":1}]})", 2, 0.0f},
        {R"({"keys": [[1,1], [0,0], [0.5,0.2]]})", 1, 0.2f},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;

        const EasingCurve curve = EasingCurve::FromJson(Json::parse(c.json), problems);

        EXPECT_EQ(problems.size(), c.problems) << c.json;
        EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), c.atHalf) << c.json;
        for (const auto& line : problems) {
            // rfind with position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(line.rfind("easing curve: ", 0), 0u) << line;
        }
    }
}

}  // namespace
