#pragma once

#include <vector>

namespace engine {

// How many canvas pixels a page draws per CSS pixel: the screen's own density while drawn frames
// keep 60 a second, less once more than a few of them come late, so that a device that cannot fill
// its screen at full sharpness (a browser that composites without a graphics chip) still plays
// smoothly. It only ever goes down, and never below one pixel per CSS pixel.
class DrawDensity {
  public:
    // The pace kept: 60 frames a second.
    static constexpr double Budget = 1000.0 / 60.0;
    // Drawn frames judged at once.
    static constexpr int Window = 60;
    // A late window: more than a tenth of its drawn frames (a few slow ones, a collection or a
    // picture decoded, change nothing) take longer than the budget by this much.
    static constexpr double Late = 1.05;
    static constexpr int Slowest = Window / 10;
    // A lowered density aims for drawn frames that take this share of the budget, leaving room
    // for the slower ones.
    static constexpr double Aim = 0.5;
    static constexpr double Floor = 1.0;

    // A frame began `intervalMs` after the one before, which drew a picture when `drew` (frames
    // that draw nothing say nothing of the cost of drawing).
    void Frame(double intervalMs, bool drew);
    // The density to draw at on a screen of `screenDensity` pixels per CSS pixel.
    double For(double screenDensity) const;
    // The share of the screen's density kept: 1 until drawn frames came late.
    double Share() const { return _share; }

  private:
    double _share = 1.0;
    std::vector<double> _drawn;
};

}  // namespace engine
