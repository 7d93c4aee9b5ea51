#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/platform/Letterbox.h"
#include "engine/platform/sdl/SdlPictureCache.h"
#include "engine/platform/sdl/SdlTextCache.h"
#include "engine/ui/DrawList.h"

namespace engine {

class Assets;
class Log;

// Draws a draw list into an SDL renderer: every item is one quad placed by its world transform
// (so rotation and scale come for free) and scaled into the letterboxed canvas area.
class SdlRenderer {
  public:
    // Bars around the canvas, and the canvas behind everything drawn.
    static constexpr SDL_Color BarColor{18, 18, 24, 255};
    static constexpr SDL_Color CanvasColor{0, 0, 0, 255};
    // What a missing or broken picture shows instead.
    static constexpr SDL_Color MissingColor{128, 128, 128, 255};

    explicit SdlRenderer(SDL_Renderer* renderer);

    // Clears the target and draws the items in order, pictures read from `assets`; presenting
    // is left to the caller. With `whole` false, a list that looks as the last one drawn draws
    // nothing (and says so: false), and with partial redraws allowed only the parts of the target
    // where something changed since the last draw are drawn again. An item faded out all the way,
    // or a picture none of whose pixels shows, is never drawn, however it moves.
    bool Draw(const DrawList& list, const Letterbox& box, const Assets& assets, Log& log,
              bool whole = true);
    // For a target whose pixels stay from one frame to the next (a software renderer's window).
    void AllowPartialRedraws(bool allowed) { _partial = allowed; }
    // Pixels of the canvas drawn by the last Draw (all of it for a whole one), for tests.
    long long LastDrawnArea() const { return _lastDrawnArea; }

    const SdlTextCache& Texts() const { return _texts; }
    SdlTextCache& Texts() { return _texts; }
    const SdlPictureCache& Pictures() const { return _pictures; }
    SdlPictureCache& Pictures() { return _pictures; }

    // The window pixels a rect of `size` under the transform `world` covers, along each axis.
    static Vector2 ShownSize(const Affine& world, Vector2 size, const Letterbox& box);

  private:
    // The item's picture at the size it is shown; opaque only when drawing it hides all below.
    SdlPictureCache::Picture Picture(const DrawItem& item, const Letterbox& box,
                                     const Assets& assets, Log& log);
    // Whether an unturned item spans the whole canvas area.
    static bool Covers(const DrawItem& item, const Letterbox& box);
    void DrawOne(const DrawItem& item, const Letterbox& box, const Assets& assets, Log& log);
    // The margins of a picture grown to the screen's edges: its outermost pixels, stretched.
    void Margins(const DrawItem& item, SDL_Texture* texture, const Letterbox& box);
    void DrawImage(const DrawItem& item, const Letterbox& box, const Assets& assets, Log& log);
    void DrawText(const DrawItem& item, const Letterbox& box, Log& log);
    // Draws the local rectangle (topLeft, size) of an item, textured or plain.
    void Quad(const DrawItem& item, Vector2 topLeft, Vector2 size, SDL_Texture* texture,
              SDL_Color color, const Letterbox& box);

    // One drawn item as the last frame showed it.
    struct Shown {
        const SceneObject* object = nullptr;
        bool text = false;
        std::uint64_t look = 0;
        SDL_Rect bounds{};
    };
    // The window pixels an item covers (texts as rendered), and what it looks like.
    Shown Measure(const DrawItem& item, const Letterbox& box, const Assets& assets, Log& log);
    enum class Redraw { Nothing, Areas, Whole };
    // What to draw again: nothing, the areas in `dirty`, or the whole target.
    Redraw Changes(const Letterbox& box, std::vector<SDL_Rect>& dirty) const;
    void DrawWhole(const DrawList& list, const Letterbox& box, const Assets& assets, Log& log);

    SDL_Renderer* _renderer;
    bool _partial = false;
    std::vector<Shown> _shown;     // this frame's items
    std::vector<Shown> _previous;  // the last drawn frame's
    SDL_Rect _lastArea{};
    long long _lastDrawnArea = 0;
    SdlPictureCache _pictures;
    SdlTextCache _texts;
};

}  // namespace engine
