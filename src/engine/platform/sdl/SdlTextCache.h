#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/sdl/SdlTextMeasure.h"
#include "engine/ui/Vector.h"

namespace engine {

class Log;
class TextLabel;

// Text textures, one per label, laid out by the label's fit rule in its rect and rendered again
// only when what they show changes (the label's revision, font sizes, boldness, alignment, rect
// size or drawing scale). Texts are rendered in
// white and tinted when drawn, so colour and fading cost nothing. Entries of labels that were
// not drawn in a frame are freed at its end.
class SdlTextCache {
  public:
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0;  // window pixels
        int height = 0;
        bool hasColor = false;  // a colour tag in the text overrides the label's colour
        Color color;
    };

    explicit SdlTextCache(SDL_Renderer* renderer);
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;
    ~SdlTextCache();

    // Opens the fonts now rather than at the first text; false (and one log line) without them.
    bool OpenFonts(Log& log);

    // The label's text drawn for a rect of `rectSize` canvas pixels at `scale` window pixels per
    // canvas pixel; null when there is nothing to draw.
    const Text* Get(const TextLabel& label, Vector2 rectSize, float scale, Log& log);
    void EndFrame();

    // How many times a text was rendered into a texture.
    int Renders() const { return _renders; }
    std::size_t Cached() const { return _entries.size(); }

  private:
    struct Key {
        std::uint64_t revision = 0;
        float size = 0.0f;
        float minSize = 0.0f;
        float scale = 0.0f;
        bool bold = false;
        bool wrap = false;
        int align = 0;
        Vector2 box;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        std::weak_ptr<bool> life;  // tells a new label at a freed label's address apart
        Key key;
        Text text;
        bool rendered = false;  // also when there was nothing to show
        bool drawn = false;
    };
    void Render(const TextLabel& label, const Key& key, Text& text, Log& log);

    SDL_Renderer* _renderer;
    std::unordered_map<const TextLabel*, Entry> _entries;
    SdlTextMeasure _fonts;      // laying out, at canvas sizes
    SdlTextMeasure _drawFonts;  // drawing, at window pixels
    int _renders = 0;
};

}  // namespace engine
