#include "engine/platform/DrawDensity.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::DrawDensity;

// Feeds `windows` windows of drawn frames that take `cost(density)` milliseconds at the density
// drawn, as a device whose drawing goes with the pixels would; returns the densities used.
template <typename Cost>
std::vector<double> Play(DrawDensity& density, double screen, int windows, Cost cost) {
    std::vector<double> used;
    for (int w = 0; w < windows; ++w) {
        const double at = density.For(screen);
        used.push_back(at);
        for (int f = 0; f < DrawDensity::Window; ++f) {
            density.Frame(std::max(DrawDensity::Budget, cost(at)), true);
        }
    }
    return used;
}

TEST(DrawDensity, KeepsTheScreensDensityWhileDrawnFramesKeepThePace) {
    DrawDensity density;
    Play(density, 3.0, 10, [](double) { return 15.0; });
    // Slow frames that drew nothing, stalls and nonsense say nothing of drawing.
    for (int f = 0; f < 200; ++f) {
        density.Frame(40.0, false);
        density.Frame(900.0, true);
        density.Frame(-1.0, true);
    }
    // A few late frames in a window are not a late window.
    for (int f = 0; f < DrawDensity::Window; ++f) {
        density.Frame(f % 20 == 0 ? 30.0 : 16.7, true);
    }
    EXPECT_EQ(density.For(3.0), 3.0);
    EXPECT_EQ(density.For(0.5), 1.0);  // never fewer pixels than CSS pixels
}

TEST(DrawDensity, SlowDrawingLowersTheDensityUntilFramesKeepThePaceThenStays) {
    // A browser that composites in software: 1 ms of game, 25 ms of pixels at density 3.
    DrawDensity density;
    const std::vector<double> used =
        Play(density, 3.0, 8, [](double d) { return 1.0 + 25.0 * (d / 3.0) * (d / 3.0); });

    EXPECT_EQ(used.front(), 3.0);
    EXPECT_LT(used.back(), 3.0);
    EXPECT_LE(1.0 + 25.0 * (used.back() / 3.0) * (used.back() / 3.0), DrawDensity::Budget);
    EXPECT_GE(used.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(used.rbegin(), used.rend()));  // it never goes back up
    EXPECT_EQ(used[used.size() - 1], used[used.size() - 2]);  // and settles

    // However slow, never below one pixel per CSS pixel.
    DrawDensity hopeless;
    Play(hopeless, 2.0, 20, [](double) { return 200.0; });
    EXPECT_EQ(hopeless.For(2.0), 1.0);
}

}  // namespace
