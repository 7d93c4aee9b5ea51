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
    return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : _renderer(renderer), _pictures(renderer), _texts(renderer) {}

void SdlRenderer::Draw(const DrawList& list, const Letterbox& box, const Assets& assets, Log& log) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, BarColor.r, BarColor.g, BarColor.b, BarColor.a);
    SDL_RenderClear(_renderer);
    const SDL_Rect area{box.X(), box.Y(), box.Width(), box.Height()};
    SDL_SetRenderDrawColor(_renderer, CanvasColor.r, CanvasColor.g, CanvasColor.b, CanvasColor.a);
    SDL_RenderFillRect(_renderer, &area);
    // Nothing drawn spills into the bars.
    SDL_RenderSetClipRect(_renderer, &area);
    for (const DrawItem& item : list.Items()) {
        if (item.image != nullptr) {
            DrawImage(item, box, assets, log);
        } else if (item.label != nullptr) {
            DrawText(item, box, log);
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    _pictures.EndFrame();
    _texts.EndFrame();
}

void SdlRenderer::DrawImage(const DrawItem& item, const Letterbox& box, const Assets& assets,
                            Log& log) {
    const ImageView& image = *item.image;
    if (image.picture.empty()) {
        Quad(item, item.topLeft, item.size, nullptr, ToSdl(item.color), box);
        return;
    }
    const Vector2 stretch = AxisScale(item.world) * box.Scale();
    SDL_Texture* texture =
        _pictures.Get(image.picture, item.size.x * stretch.x, item.size.y * stretch.y, assets, log);
    if (texture == nullptr) {
        SDL_Color grey = MissingColor;
        grey.a = Channel(item.color.a);
        Quad(item, item.topLeft, item.size, nullptr, grey, box);
        return;
    }
    Vector2 topLeft = item.topLeft;
    Vector2 size = item.size;
    int width = 0;
    int height = 0;
    if (image.preserveAspect && SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0 &&
        width > 0 && height > 0) {
        const float fit =
            std::min(size.x / static_cast<float>(width), size.y / static_cast<float>(height));
        const Vector2 fitted{static_cast<float>(width) * fit, static_cast<float>(height) * fit};
        topLeft = topLeft + (size - fitted) * 0.5f;
        size = fitted;
    }
    Quad(item, topLeft, size, texture, ToSdl(item.color), box);
}

void SdlRenderer::DrawText(const DrawItem& item, const Letterbox& box, Log& log) {
    const TextLabel& label = *item.label;
    const SdlTextCache::Text* text = _texts.Get(label, item.size.x, box.Scale(), log);
    if (text == nullptr) {
        return;
    }
    // The texture is in window pixels; in canvas units it is this big.
    const Vector2 size{static_cast<float>(text->width) / box.Scale(),
                       static_cast<float>(text->height) / box.Scale()};
    Vector2 topLeft = item.topLeft;
    const Vector2 room = item.size - size;
    if (label.horizontal == HorizontalAlign::Center) {
        topLeft.x += room.x * 0.5f;
    } else if (label.horizontal == HorizontalAlign::Right) {
        topLeft.x += room.x;
    }
    if (label.vertical == VerticalAlign::Middle) {
        topLeft.y += room.y * 0.5f;
    } else if (label.vertical == VerticalAlign::Bottom) {
        topLeft.y += room.y;
    }
    Color color = item.color;
    if (text->hasColor) {
        color = {text->color.r, text->color.g, text->color.b, item.color.a * text->color.a};
    }
    Quad(item, topLeft, size, text->texture, ToSdl(color), box);
}

void SdlRenderer::Quad(const DrawItem& item, Vector2 topLeft, Vector2 size, SDL_Texture* texture,
                       SDL_Color color, const Letterbox& box) {
    const Vector2 local[4] = {
        topLeft, {topLeft.x + size.x, topLeft.y}, topLeft + size, {topLeft.x, topLeft.y + size.y}};
    static constexpr SDL_FPoint Uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = box.ToWindow(item.world.Apply(local[i]));
        vertices[i] = {{p.x, p.y}, color, Uv[i]};
    }
    const Affine& m = item.world;
    if (texture != nullptr && m.b == 0.0f && m.c == 0.0f && m.a > 0.0f && m.d > 0.0f) {
        // Unturned textures land on whole pixels, so texts stay sharp.
        const float dx = std::round(vertices[0].position.x) - vertices[0].position.x;
        const float dy = std::round(vertices[0].position.y) - vertices[0].position.y;
        for (SDL_Vertex& v : vertices) {
            v.position.x += dx;
            v.position.y += dy;
        }
    }
    static constexpr int Indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, texture, vertices, 4, Indices, 6);
}

}  // namespace engine
