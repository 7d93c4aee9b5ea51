/*
 * Fixes the behaviour of engine::Random: integer ranges leave out the top, float ranges include
 * both ends, empty or reversed ranges give their first argument, and equal seeds replay equal
 * sequences. Draws collects a run of values, which the tests compare with known numbers or check
 * against bounds. Drawing moves the generator on, so the order and number of draws matter wherever
 * exact values are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/io/Random.h"

namespace {

// The generator is taken by reference and stays advanced after the call. T picks the overload of
// Range, and with it whether max can be drawn.
template <class T>
std::vector<T> Draws(engine::Random& random, T min, T max, int count) {
    std::vector<T> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(random.Range(min, max));
    }
    return draws;
}

TEST(Random, IntegerRangesExcludeTheTopFloatRangesIncludeBothAndSeedsReplay) {
    engine::Random random(7);
    bool sawBottom = false;
    // With three possible values, 2000 draws are far more than enough to meet 0, and the fixed
    // seed makes every run the same.
    for (int i = 0; i < 2000; ++i) {
        const int n = random.Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        sawBottom = sawBottom || n == 0;
        const float f = random.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawBottom);
    EXPECT_EQ(random.Range(5, 5), 5);  // an empty range gives its bottom
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);

    engine::Random a(42), b(42);
    std::vector<int> fromA, fromB;
    for (int i = 0; i < 10; ++i) {
        fromA.push_back(a.Range(0, 1000));
        fromB.push_back(b.Range(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
}

// The numbers below come from a separate reference of the same generator; a replay recorded on one
// platform must draw them on every other.
TEST(Random, KnownSeedsDrawKnownNumbers) {
    // The default constructor must start from a fixed seed, or the numbers expected below would
    // change from run to run.
    engine::Random byDefault;
    engine::Random widest;
    engine::Random redrawing;  // about half of this width's raw draws must be redrawn
    engine::Random mixed(42);

    const auto small = Draws(byDefault, 0, 100, 8);
    const auto wide = Draws(widest, INT_MIN, INT_MAX, 4);
    // From INT_MIN up to but not including 1 there are 2^31 + 1 values, just over half of what 32
    // bits can express. Only one whole copy of the range fits, and mapping the remaining raw
    // values as well would favour some results.
    const auto redrawn = Draws(redrawing, INT_MIN, 1, 6);
    std::vector<int> mixedInts;
    std::vector<float> mixedFloats;
    for (int i = 0; i < 3; ++i) {
        // Integers and floats alternate on one generator, so the expected numbers also fix how far
        // each kind of draw moves the sequence.
        mixedInts.push_back(mixed.Range(0, 10));
        mixedFloats.push_back(mixed.Range(0.0f, 10.0f));
    }

    EXPECT_EQ(small, (std::vector<int>{32, 41, 2, 45, 25, 60, 48, 28}));
    EXPECT_EQ(wide, (std::vector<int>{-734712450, -356384203, -2023170741, -178910654}));
    EXPECT_EQ(redrawn, (std::vector<int>{-1441098049, -1163197151, -858164944, -1095637774,
                                         -1759173139, -69559768}));
    EXPECT_EQ(mixedInts, (std::vector<int>{7, 4, 9}));
    // Compared exactly, without a tolerance: a replay needs the same floats, not close ones.
    EXPECT_EQ(mixedFloats,
              (std::vector<float>{4.180872917175293f, 2.6613352298736572f, 4.09160041809082f}));
}

TEST(Random, IntegerBounds) {
    // For a proper range highest is max - 1; for an empty or reversed one both limits equal min.
    struct Row {
        int min;
        int max;
        int lowest;   // the smallest draw allowed
        int highest;  // the largest draw allowed
    };
    const Row rows[] = {
        {5, 5, 5, 5},                              // empty: the bottom
        {5, 3, 5, 5},                              // reversed: the bottom
        {7, 8, 7, 7},                              // one value
        {INT_MIN, INT_MIN + 1, INT_MIN, INT_MIN},  // one value at the bottom of int
        {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
        {INT_MAX, INT_MIN, INT_MAX, INT_MAX},  // reversed across the whole of int
        {-3, 2, -3, 1},
    };
    for (const Row& row : rows) {
        engine::Random random(3);

        const auto draws = Draws(random, row.min, row.max, 200);

        for (int n : draws) {
            ASSERT_GE(n, row.lowest) << row.min << ".." << row.max;
            ASSERT_LE(n, row.highest) << row.min << ".." << row.max;
        }
        // Staying within the limits is not enough, both must be reached: for -3 to 2, the 200
        // draws have to include -3 and 1.
        EXPECT_EQ(*std::min_element(draws.begin(), draws.end()), row.lowest) << row.min;
        EXPECT_EQ(*std::max_element(draws.begin(), draws.end()), row.highest) << row.min;
    }
}

TEST(Random, TheWholeIntRangeReachesBothSigns) {
    engine::Random random(9);

    const auto draws = Draws(random, INT_MIN, INT_MAX, 200);

    // Each side beyond 2^30 holds about a quarter of all ints. INT_MAX - INT_MIN does not fit in
    // an int, so a width computed in int would overflow here.
    EXPECT_TRUE(std::any_of(draws.begin(), draws.end(), [](int n) { return n < -(1 << 30); }));
    EXPECT_TRUE(std::any_of(draws.begin(), draws.end(), [](int n) { return n > (1 << 30); }));
}

TEST(Random, FloatDrawsStayInsideWideRanges) {
    struct Row {
        float min;
        float max;
    };
    // In the first row max - min overflows to infinity. The others pair a huge bound with a tiny
    // one, where rounding could carry a result past an end.
    const Row rows[] = {
        {-FLT_MAX, FLT_MAX},  // wider than a float can hold
        {1e-30f, 1e30f},
        {-1e30f, 1e-30f},
    };
    for (const Row& row : rows) {
        engine::Random random(5);

        const auto draws = Draws(random, row.min, row.max, 400);

        for (float f : draws) {
            ASSERT_TRUE(std::isfinite(f)) << row.min << ".." << row.max;
            ASSERT_GE(f, row.min) << row.min << ".." << row.max;
            ASSERT_LE(f, row.max) << row.min << ".." << row.max;
        }
    }
}

TEST(Random, AOneStepFloatRangeGivesBothEndsAndNothingElse) {
    // The next float above 1, so no other float lies between the two ends and each draw must round
    // to one of them.
    const float top = std::nextafter(1.0f, 2.0f);
    engine::Random random(5);

    const auto draws = Draws(random, 1.0f, top, 400);

    EXPECT_TRUE(
        std::all_of(draws.begin(), draws.end(), [&](float f) { return f == 1.0f || f == top; }));
    EXPECT_NE(std::find(draws.begin(), draws.end(), 1.0f), draws.end());
    EXPECT_NE(std::find(draws.begin(), draws.end(), top), draws.end());
}

TEST(Random, AnEmptyFloatRangeGivesItsBottom) {
    engine::Random random;

    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    // In a reversed range the bottom is the first argument, 3, even though -1 is the smaller
    // number.
    EXPECT_EQ(random.Range(3.0f, -1.0f), 3.0f);
}

TEST(Random, SeedRestartsTheSequence) {
    engine::Random fresh(42);
    engine::Random reseeded(7);
    const auto first = Draws(fresh, 0, 1000, 10);
    // The draws are thrown away; they move the generator on, so that Seed has to replace a state
    // already in use.
    Draws(reseeded, 0, 1000, 5);

    reseeded.Seed(42);
    const auto again = Draws(reseeded, 0, 1000, 10);
    // Seeding again with the number it was constructed with must rewind the generator as well.
    fresh.Seed(42);
    const auto replayed = Draws(fresh, 0, 1000, 10);

    EXPECT_EQ(again, first);
    EXPECT_EQ(replayed, first);
}

}  // namespace
