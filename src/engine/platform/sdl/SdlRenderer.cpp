/*
 * Turns a draw list into SDL draw calls while redrawing as little as it can. Draw first measures
 * every item into _shown, then compares that with _previous to choose between no drawing, a few
 * clipped areas and the whole canvas. Items go in list order, so later ones land on top, and apart
 * from a picture's margins everything is drawn through Quad. Measuring asks the caches for what
 * the items show, so it has to come before the caches' EndFrame, which runs once per Draw.
 */
#include "engine/platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// How much the world transform stretches each local axis.
Vector2 AxisScale(const Affine& m) {
    // Lengths ignore turning and mirroring: a quarter turn at double size, with a = 0 and b = 2,
    // still gives 2 for x.
    return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : _renderer(renderer), _pictures(renderer), _texts(renderer) {}

namespace {
constexpr int MaxDirtyAreas = 12;
// Beyond this share of the canvas a partial draw saves little: the whole is drawn.
constexpr double MostPartial = 0.5;

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    // Areas that only share an edge, such as x 0 to 10 and 10 to 20, do not overlap. The empty
    // bounds of an unseen item, at 0,0, overlap no area that starts at 0 or beyond, which leaves
    // such items out of partial draws.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) {
        return b;
    }
    if (b.w <= 0 || b.h <= 0) {
        return a;
    }
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}
}  // namespace

SdlRenderer::Shown SdlRenderer::Measure(const DrawItem& item, const Letterbox& box,
                                        const Assets& assets, Log& log) {
    Shown shown;
    shown.object = item.object;
    shown.text = item.label != nullptr;
    shown.look = DrawList::ItemSignature(item);
    Vector2 topLeft = item.ExtentTopLeft();
    Vector2 size = item.ExtentSize();
    // Faded out all the way, or a picture none of whose pixels shows: nothing of it is seen,
    // wherever it is and however it turns. Its picture or text stays ready all the same.
    bool unseen = Channel(item.color.a) == 0;
    if (item.image != nullptr && !item.image->picture.empty()) {
        const SdlPictureCache::Picture picture = Picture(item, box, assets, log);
        unseen = unseen || picture.blank;
        // A stand-in replaced by the picture made at its size looks different.
        shown.look ^= reinterpret_cast<std::uintptr_t>(picture.texture);
    } else if (item.label != nullptr) {
        if (const SdlTextCache::Text* text = _texts.Get(*item.label, item.size, box.Scale(), log)) {
            // A text may spill out of its rect: what counts is where it is drawn.
            const Vector2 drawn{static_cast<float>(text->width) / box.Scale(),
                                static_cast<float>(text->height) / box.Scale()};
            // A text 140 wide in an extent 100 wide at x 0 gives an area from -20, 140 wide; a
            // text 60 wide leaves it at 0 and 100.
            topLeft = {std::min(topLeft.x, topLeft.x + (size.x - drawn.x) * 0.5f),
                       std::min(topLeft.y, topLeft.y + (size.y - drawn.y) * 0.5f)};
            size = {std::max(size.x, drawn.x), std::max(size.y, drawn.y)};
            shown.look ^= reinterpret_cast<std::uintptr_t>(text->texture);
        }
    }
    if (unseen) {
        // With a fixed look and the empty default bounds, an unseen item compares equal from frame
        // to frame even while it moves; it counts as changed when it appears or vanishes.
        shown.look = 0;
        return shown;  // and covers nothing
    }
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    const Vector2 corners[4] = {
        topLeft, {topLeft.x + size.x, topLeft.y}, topLeft + size, {topLeft.x, topLeft.y + size.y}};
    for (const Vector2& corner : corners) {
        const Vector2 p = box.ToWindow(item.world.Apply(corner));
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    // A pixel more each way, for edges drawn with smoothing.
    shown.bounds = {static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
                    static_cast<int>(std::ceil(right - left)) + 3,
                    static_cast<int>(std::ceil(bottom - top)) + 3};
    // With edges at 10.4 and 20.6 the bounds start at 9 and are 11 + 3 = 14 wide, ending at 23: a
    // pixel on each side and one more for the fraction that floor cut off at the left.
    return shown;
}

// Compares the two frames pair by pair, by position in the list, so Draw must fill _shown before
// this and swap only after it. The order of the checks matters: an unchanged list gives Nothing
// even when partial redraws are off.
SdlRenderer::Redraw SdlRenderer::Changes(const Letterbox& box, std::vector<SDL_Rect>& dirty) const {
    const SDL_Rect area{box.X(), box.Y(), box.Width(), box.Height()};
    // At the first Draw _lastArea is still all zero, so a canvas of any size is then drawn whole.
    if (_previous.size() != _shown.size() || !SDL_RectEquals(&area, &_lastArea)) {
        return Redraw::Whole;
    }
    std::vector<SDL_Rect> changed;
    for (std::size_t i = 0; i < _shown.size(); ++i) {
        const Shown& now = _shown[i];
        const Shown& before = _previous[i];
        if (now.object != before.object || now.text != before.text) {
            return Redraw::Whole;  // the order changed
        }
        if (now.look != before.look || !SDL_RectEquals(&now.bounds, &before.bounds)) {
            // An item that moved has to be drawn again both where it was and where it is now.
            changed.push_back(before.bounds);
            changed.push_back(now.bounds);
        }
    }
    if (changed.empty()) {
        return Redraw::Nothing;
    }
    if (!_partial) {
        return Redraw::Whole;
    }
    // Overlapping areas become one, until none overlaps.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < changed.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < changed.size(); ++j) {
                if (Overlap(changed[i], changed[j])) {
                    // The search starts over after a merge, because the grown rect may now reach
                    // one that was already passed. Each merge shortens the list, so this ends.
                    changed[i] = Union(changed[i], changed[j]);
                    changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    long long pixels = 0;
    dirty.clear();
    // Anywhere in the window: what keeps to the screen's edges is drawn past the canvas.
    SDL_Rect output{0, 0, 0, 0};
    SDL_GetRendererOutputSize(_renderer, &output.w, &output.h);
    for (const SDL_Rect& rect : changed) {
        SDL_Rect inside;
        if (SDL_IntersectRect(&rect, &output, &inside) == SDL_TRUE) {
            dirty.push_back(inside);
            pixels += static_cast<long long>(inside.w) * inside.h;
        }
    }
    // The merged areas do not overlap, so no pixel is counted twice. On a canvas of 1000 by 800,
    // up to 400000 pixels go as areas. A change wholly outside the window leaves `dirty` empty and
    // still gives Areas: Draw then draws nothing but returns true.
    return dirty.size() <= MaxDirtyAreas &&
                   static_cast<double>(pixels) <= MostPartial * area.w * static_cast<double>(area.h)
               ? Redraw::Areas
               : Redraw::Whole;
}

// Each of the three paths ends the caches' frame once; a second EndFrame without new requests
// would throw out every text. A draw with `whole` set skips the comparison but still measures, so
// that the next call has a frame to compare with.
bool SdlRenderer::Draw(const DrawList& list, const Letterbox& box, const Assets& assets, Log& log,
                       bool whole) {
    _shown.clear();
    for (const DrawItem& item : list.Items()) {
        _shown.push_back(Measure(item, box, assets, log));
    }
    std::vector<SDL_Rect> dirty;
    const Redraw redraw = whole ? Redraw::Whole : Changes(box, dirty);
    if (redraw == Redraw::Nothing) {
        _lastDrawnArea = 0;
        _pictures.EndFrame();
        _texts.EndFrame();
    } else if (redraw == Redraw::Whole) {
        DrawWhole(list, box, assets, log);
    } else {
        // Only where something changed: every item over such an area is drawn again there.
        _lastDrawnArea = 0;
        const auto& items = list.Items();
        for (const SDL_Rect& area : dirty) {
            // Without the clip, an item reaching past this area would be blended a second time
            // over pixels that did not change.
            SDL_RenderSetClipRect(_renderer, &area);
            _lastDrawnArea += static_cast<long long>(area.w) * area.h;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (Overlap(_shown[i].bounds, area)) {
                    DrawOne(items[i], box, assets, log);
                }
            }
        }
        SDL_RenderSetClipRect(_renderer, nullptr);
        _pictures.EndFrame();
        _texts.EndFrame();
    }
    // This frame becomes the one to compare with. What the swap leaves in _shown is cleared at the
    // next Draw, and both vectors keep their storage.
    _previous.swap(_shown);
    _lastArea = {box.X(), box.Y(), box.Width(), box.Height()};
    return redraw != Redraw::Nothing;
}

void SdlRenderer::DrawWhole(const DrawList& list, const Letterbox& box, const Assets& assets,
                            Log& log) {
    _lastDrawnArea = static_cast<long long>(box.Width()) * box.Height();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    const SDL_Rect area{box.X(), box.Y(), box.Width(), box.Height()};
    const auto& items = list.Items();
    // An opaque picture over the whole canvas hides the canvas: only the bars need filling.
    SdlPictureCache::Picture cover;
    if (!items.empty() && items.front().image != nullptr) {
        cover = Picture(items.front(), box, assets, log);
    }
    // Both are needed: a see-through picture, or one that stops short of an edge, would leave old
    // pixels showing.
    const bool covered = cover.opaque && Covers(items.front(), box);
    SDL_SetRenderDrawColor(_renderer, BarColor.r, BarColor.g, BarColor.b, BarColor.a);
    if (covered) {
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(_renderer, &width, &height);
        // The side bars take the full height and the other two only the canvas width, so none
        // overlap. In a window of 1000 by 600 with a full-height canvas from x 100, 800 wide, the
        // side bars are 100 wide and the other two have no height and are skipped.
        const SDL_Rect bars[4] = {{0, 0, area.x, height},
                                  {area.x + area.w, 0, width - area.x - area.w, height},
                                  {area.x, 0, area.w, area.y},
                                  {area.x, area.y + area.h, area.w, height - area.y - area.h}};
        for (const SDL_Rect& bar : bars) {
            if (bar.w > 0 && bar.h > 0) {
                SDL_RenderFillRect(_renderer, &bar);
            }
        }
    } else {
        SDL_RenderClear(_renderer);
        SDL_SetRenderDrawColor(_renderer, CanvasColor.r, CanvasColor.g, CanvasColor.b,
                               CanvasColor.a);
        SDL_RenderFillRect(_renderer, &area);
    }
    // The whole window is drawn: objects that keep to the screen's edges reach into the bars.
    for (const DrawItem& item : items) {
        DrawOne(item, box, assets, log);
    }
    _pictures.EndFrame();
    _texts.EndFrame();
}

Vector2 SdlRenderer::ShownSize(const Affine& world, Vector2 size, const Letterbox& box) {
    // A rect 50 wide in a world scaled by 2, at 1.5 window pixels per canvas pixel, is 150 wide,
    // however it is turned.
    const Vector2 stretch = AxisScale(world) * box.Scale();
    return {size.x * stretch.x, size.y * stretch.y};
}

SdlPictureCache::Picture SdlRenderer::Picture(const DrawItem& item, const Letterbox& box,
                                              const Assets& assets, Log& log) {
    if (item.image->picture.empty()) {
        return {nullptr, item.color.a >= 1.0f};
    }
    const Vector2 shown = ShownSize(item.world, item.size, box);
    SdlPictureCache::Picture picture =
        _pictures.Get(item.image->picture, shown.x, shown.y, assets, log);
    // A picture kept in its proportions may leave strips of its rect bare, and a faded one lets
    // what is below show through, so neither counts as opaque. DrawImage turns blending off on the
    // strength of this flag.
    picture.opaque = picture.opaque && item.color.a >= 1.0f && !item.image->preserveAspect;
    return picture;
}

bool SdlRenderer::Covers(const DrawItem& item, const Letterbox& box) {
    const Affine& m = item.world;
    // Two opposite corners describe only an unturned, unmirrored rect. Answering no merely costs
    // DrawWhole the full clear and canvas fill.
    if (m.b != 0.0f || m.c != 0.0f || m.a <= 0.0f || m.d <= 0.0f) {
        return false;
    }
    const Vector2 topLeft = box.ToWindow(m.Apply(item.ExtentTopLeft()));
    const Vector2 bottomRight = box.ToWindow(m.Apply(item.ExtentTopLeft() + item.ExtentSize()));
    return topLeft.x <= static_cast<float>(box.X()) && topLeft.y <= static_cast<float>(box.Y()) &&
           bottomRight.x >= static_cast<float>(box.X() + box.Width()) &&
           bottomRight.y >= static_cast<float>(box.Y() + box.Height());
}

// An item with an image never draws its label. The alpha test goes through Channel as in Measure,
// so both agree on what is unseen.
void SdlRenderer::DrawOne(const DrawItem& item, const Letterbox& box, const Assets& assets,
                          Log& log) {
    if (Channel(item.color.a) == 0) {
        return;  // faded out all the way: drawing it would change no pixel
    }
    if (item.image != nullptr) {
        DrawImage(item, box, assets, log);
    } else if (item.label != nullptr) {
        DrawText(item, box, log);
    }
}

void SdlRenderer::DrawImage(const DrawItem& item, const Letterbox& box, const Assets& assets,
                            Log& log) {
    const ImageView& image = *item.image;
    if (image.picture.empty()) {
        Quad(item, item.ExtentTopLeft(), item.ExtentSize(), nullptr, ToSdl(item.color), box);
        return;
    }
    const SdlPictureCache::Picture picture = Picture(item, box, assets, log);
    SDL_Texture* texture = picture.texture;
    // Tested before the missing texture, so a picture with nothing to show never turns into a grey
    // quad.
    if (picture.blank) {
        return;
    }
    if (texture == nullptr) {
        SDL_Color grey = MissingColor;
        grey.a = Channel(item.color.a);
        Quad(item, item.ExtentTopLeft(), item.ExtentSize(), nullptr, grey, box);
        return;
    }
    Vector2 topLeft = item.topLeft;
    Vector2 size = item.size;
    int width = 0;
    int height = 0;
    if (image.preserveAspect && SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0 &&
        width > 0 && height > 0) {
        // The smaller ratio fits both ways: a 200 by 100 texture in a 300 by 300 rect gets
        // min(1.5, 3) = 1.5, so it is drawn 300 by 150 and moved down by 75 to sit in the middle.
        const float fit =
            std::min(size.x / static_cast<float>(width), size.y / static_cast<float>(height));
        const Vector2 fitted{static_cast<float>(width) * fit, static_cast<float>(height) * fit};
        topLeft = topLeft + (size - fitted) * 0.5f;
        size = fitted;
    }
    // Opaque pixels need no blending: the cheapest copy there is.
    SDL_SetTextureBlendMode(texture, picture.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Quad(item, topLeft, size, texture, ToSdl(item.color), box);
    // This has to follow Quad: the margins copy the same texture and rely on the tint, alpha and
    // blend mode set on it by then.
    if (item.Grown() && !image.preserveAspect) {
        Margins(item, texture, box);
    }
}

void SdlRenderer::Margins(const DrawItem& item, SDL_Texture* texture, const Letterbox& box) {
    const Affine& m = item.world;
    int width = 0;
    int height = 0;
    if (m.b != 0.0f || m.c != 0.0f || m.a <= 0.0f || m.d <= 0.0f ||
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 || width < 1 ||
        height < 1) {
        return;  // a turned picture keeps to its rect
    }
    // Three columns and three rows: the margins take the picture's outermost pixels, stretched.
    const Vector2 from = box.ToWindow(m.Apply(item.topLeft));
    const Vector2 to = box.ToWindow(m.Apply(item.topLeft + item.size));
    const Vector2 outFrom = box.ToWindow(m.Apply(item.ExtentTopLeft()));
    const Vector2 outTo = box.ToWindow(m.Apply(item.ExtentTopLeft() + item.ExtentSize()));
    // Rounded like the top left corner in Quad, so the margins meet the picture on whole pixels;
    // the outer edges are pushed outwards to whole pixels instead.
    const float left = std::round(from.x);
    const float top = std::round(from.y);
    const float right = std::round(to.x);
    const float bottom = std::round(to.y);
    // One column or row of the grid: the texture pixels it reads, and where and how wide it lands
    // in the window.
    struct Band {
        int source;
        int sourceSize;
        float target;
        float targetSize;
    };
    // With the picture from x 100 to 900 and the grown extent from 0 to 1000, the columns are 100,
    // 800 and 100 wide. The outer two read one texture column each, so a corner cell stretches a
    // single pixel.
    const Band columns[3] = {{0, 1, std::floor(outFrom.x), left - std::floor(outFrom.x)},
                             {0, width, left, right - left},
                             {width - 1, 1, right, std::ceil(outTo.x) - right}};
    const Band rows[3] = {{0, 1, std::floor(outFrom.y), top - std::floor(outFrom.y)},
                          {0, height, top, bottom - top},
                          {height - 1, 1, bottom, std::ceil(outTo.y) - bottom}};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const Band& c = columns[column];
            const Band& r = rows[row];
            if ((column == 1 && row == 1) || c.targetSize <= 0.0f || r.targetSize <= 0.0f) {
                continue;  // the picture itself is drawn already
            }
            const SDL_Rect source{c.source, r.source, c.sourceSize, r.sourceSize};
            const SDL_FRect target{c.target, r.target, c.targetSize, r.targetSize};
            SDL_RenderCopyF(_renderer, texture, &source, &target);
        }
    }
}

void SdlRenderer::DrawText(const DrawItem& item, const Letterbox& box, Log& log) {
    const TextLabel& label = *item.label;
    // Asked with the same rect and scale as in Measure, so this finds the text rendered there
    // instead of rendering it again.
    const SdlTextCache::Text* text = _texts.Get(label, item.size, box.Scale(), log);
    if (text == nullptr) {
        return;
    }
    // The texture is in window pixels; in canvas units it is this big.
    const Vector2 size{static_cast<float>(text->width) / box.Scale(),
                       static_cast<float>(text->height) / box.Scale()};
    const Vector2 topLeft = label.AlignedTopLeft(item.topLeft, item.size, size);
    Color color = item.color;
    if (text->hasColor) {
        // The tag replaces the colour, but its alpha multiplies the item's, so the text still
        // fades along: 0.5 and 0.5 give 0.25.
        color = {text->color.r, text->color.g, text->color.b, item.color.a * text->color.a};
    }
    Quad(item, topLeft, size, text->texture, ToSdl(color), box);
}

void SdlRenderer::Quad(const DrawItem& item, Vector2 topLeft, Vector2 size, SDL_Texture* texture,
                       SDL_Color color, const Letterbox& box) {
    const Affine& m = item.world;
    if (m.b == 0.0f && m.c == 0.0f && m.a > 0.0f && m.d > 0.0f) {
        // Unturned: a plain copy or fill, which every renderer does fastest.
        const Vector2 from = box.ToWindow(m.Apply(topLeft));
        const Vector2 to = box.ToWindow(m.Apply(topLeft + size));
        SDL_FRect target{from.x, from.y, to.x - from.x, to.y - from.y};
        if (texture == nullptr) {
            if (color.a == 0) {
                return;  // an invisible surface that only catches taps
            }
            SDL_SetRenderDrawBlendMode(_renderer,
                                       color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(_renderer, &target);
            return;
        }
        // Whole pixels, so texts stay sharp; a texture made at the size it is shown at is copied
        // as it is, since a copy that scales by a fraction of a pixel costs several times more.
        target.x = std::round(target.x);
        target.y = std::round(target.y);
        int width = 0;
        int height = 0;
        // A 200 wide texture is copied as it is into a target 200.6 wide, but scaled into one 201
        // wide. Both axes must be within a pixel, otherwise neither is adjusted.
        if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0 &&
            std::abs(target.w - static_cast<float>(width)) < 1.0f &&
            std::abs(target.h - static_cast<float>(height)) < 1.0f) {
            target.w = static_cast<float>(width);
            target.h = static_cast<float>(height);
        }
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyF(_renderer, texture, nullptr, &target);
        return;
    }
    // Corners run round from the top left in the same order as Uv, so each texture corner lands on
    // its own corner of the quad, turned or mirrored.
    const Vector2 local[4] = {
        topLeft, {topLeft.x + size.x, topLeft.y}, topLeft + size, {topLeft.x, topLeft.y + size.y}};
    static constexpr SDL_FPoint Uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = box.ToWindow(item.world.Apply(local[i]));
        vertices[i] = {{p.x, p.y}, color, Uv[i]};
    }
    static constexpr int Indices[6] = {0, 1, 2, 0, 2, 3};
    // This governs an untextured quad; a textured one blends by the mode set on its texture.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, texture, vertices, 4, Indices, 6);
}

}  // namespace engine
