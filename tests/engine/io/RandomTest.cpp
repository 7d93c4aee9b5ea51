#include <gtest/gtest.h>

#include <vector>

#include "engine/io/Random.h"

namespace {

TEST(Random, IntegerRangesExcludeTheTopFloatRangesIncludeBothAndSeedsReplay) {
    engine::Random random(7);
    bool sawBottom = false;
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

}  // namespace
