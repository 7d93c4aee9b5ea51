#pragma once

#include <array>

#include "engine/ui/Vector.h"

namespace engine {

// The four sides of a rectangle, in the order the arrays below keep them.
enum class Side { Left = 0, Top = 1, Right = 2, Bottom = 3 };

// How far each side of a rectangle lies out from the design canvas's same side, in canvas units
// (positive outwards), or how far inwards a screen keeps its safe area.
using SideAmounts = std::array<float, 4>;

// The screen around the design canvas, in canvas units: the canvas fits in it, centred, and a
// taller or wider screen shows more around it. Its safe area leaves out what a notch, rounded
// corners or a home bar cover. By default the screen is the canvas itself.
class ScreenArea {
  public:
    ScreenArea() = default;
    // `beyond`: how far the screen reaches past each side of the canvas (never negative);
    // `inset`: how far in from each screen edge its safe area begins (never negative).
    ScreenArea(SideAmounts beyond, SideAmounts inset);

    // How far past the canvas's side the screen's edge lies (positive outwards).
    float Beyond(Side side) const { return _beyond[static_cast<int>(side)]; }
    // How far past the canvas's side the safe edge lies (negative when it is inside the canvas).
    float SafeBeyond(Side side) const {
        return _beyond[static_cast<int>(side)] - _inset[static_cast<int>(side)];
    }
    bool IsCanvas() const;
    // A handheld screen held the other way than the canvas's (a phone turned on its side): the
    // game may ask for it to be turned back. Only a platform that knows it says so.
    bool Sideways() const { return _sideways; }
    void SetSideways(bool sideways) { _sideways = sideways; }

    bool operator==(const ScreenArea&) const = default;

  private:
    SideAmounts _beyond{};
    SideAmounts _inset{};
    bool _sideways = false;
};

// Which screen edges an object keeps to, as its layout declares them (`rect.edges`). A followed
// side moves the object with the screen's safe edge on that side; an extended side reaches out
// with the screen's own edge, so that the object's picture and touch area cover what the screen
// shows past the canvas there. Extending changes only what is drawn and touched: the children
// keep their places in the authored rectangle.
struct EdgeRule {
    std::array<bool, 4> follow{};
    std::array<bool, 4> extend{};

    bool Any() const;
    bool operator==(const EdgeRule&) const = default;
};

}  // namespace engine
