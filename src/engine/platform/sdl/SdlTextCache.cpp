/*
 * Keeps one white texture per label and renders it again only when the label's key no longer
 * matches. Get opens the fonts on first use, builds the key, calls Render on a mismatch and marks
 * the entry as drawn. EndFrame frees the unmarked entries and clears the marks of the rest, so it
 * belongs after the last Get of a frame. A pointer from Get is good only until its entry is
 * rendered again or freed.
 */
#include "engine/platform/sdl/SdlTextCache.h"

#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>

#include "engine/io/Log.h"
#include "engine/platform/RichTextTags.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

// Folders where distributions keep the DejaVu fonts, which cover Cyrillic and Turkish.
constexpr const char* FontFolders[] = {
    "/usr/share/fonts/truetype/dejavu/",
    "/usr/share/fonts/dejavu/",
    "/usr/share/fonts/TTF/",
    "/usr/local/share/fonts/",
};

// A file that exists but does not open is passed over, and the next folder is tried.
TTF_Font* OpenFirst(const char* fileName) {
    for (const char* folder : FontFolders) {
        const std::string path = std::string(folder) + fileName;
        if (std::filesystem::exists(path)) {
            if (TTF_Font* font = TTF_OpenFont(path.c_str(), 32)) {
                return font;
            }
        }
    }
    return nullptr;
}

// Compares the control blocks, not the pointers, so it also works once the label behind `a` is
// gone. The weak pointer keeps that block allocated, so a new label cannot be given the same one.
bool SameOwner(const std::weak_ptr<bool>& a, const std::shared_ptr<bool>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : _renderer(renderer) {}

SdlTextCache::~SdlTextCache() {
    for (auto& [label, entry] : _entries) {
        SDL_DestroyTexture(entry.text.texture);
    }
    if (_regular != nullptr) {
        TTF_CloseFont(_regular);
    }
    if (_bold != nullptr) {
        TTF_CloseFont(_bold);
    }
}

bool SdlTextCache::OpenFonts(Log& log) {
    // Tried once, so missing fonts cost one search and one log line, not one per text.
    if (!_fontsTried) {
        _fontsTried = true;
        _regular = OpenFirst("DejaVuSans.ttf");
        _bold = OpenFirst("DejaVuSans-Bold.ttf");
        if (_regular == nullptr && _bold == nullptr) {
            log.Write("no font for texts: DejaVuSans.ttf is not installed (fonts-dejavu-core)");
        }
    }
    return _regular != nullptr || _bold != nullptr;
}

const SdlTextCache::Text* SdlTextCache::Get(const TextLabel& label, float rectWidth, float scale,
                                            Log& log) {
    if (!OpenFonts(log)) {
        return nullptr;
    }
    // Sizes are in window pixels: font size 24 at scale 1.5 gives 36, and a rect 200 wide wraps at
    // 300. A wrapping label gets at least 1, because 0 stands for no wrapping.
    const Key key{label.Revision(),
                  std::max(1, static_cast<int>(std::lround(label.fontSize * scale))), label.bold,
                  static_cast<int>(label.horizontal),
                  label.wrap ? std::max(1, static_cast<int>(std::lround(rectWidth * scale))) : 0};
    Entry& entry = _entries[&label];
    entry.drawn = true;
    if (!entry.rendered || !(entry.key == key) || !SameOwner(entry.life, label.Life())) {
        // Stored before rendering, so an empty or failed text is not tried again each frame, only
        // when its key or owner changes.
        entry.rendered = true;
        entry.life = label.Life();
        entry.key = key;
        Render(label, key, entry.text, log);
    }
    return entry.text.texture != nullptr ? &entry.text : nullptr;
}

void SdlTextCache::Render(const TextLabel& label, const Key& key, Text& text, Log& log) {
    SDL_DestroyTexture(text.texture);
    text = {};
    const RichTextTags::Plain plain = RichTextTags::Strip(label.Text());
    if (plain.text.empty()) {
        return;
    }
    // Either font stands in for a missing other; OpenFonts has made sure that one of them is
    // there.
    TTF_Font* font = (key.bold || plain.bold) && _bold != nullptr ? _bold : _regular;
    if (font == nullptr) {
        font = _bold;
    }
    ++_renders;
    // Both fonts are shared by all labels, so size and alignment are set before each rendering.
    TTF_SetFontSize(font, key.pixelSize);
    static constexpr int Aligns[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                     TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(font, Aligns[key.align]);
    // A wrap width of 0 breaks lines only at newlines.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, plain.text.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(key.wrapWidth));
    if (surface == nullptr) {
        log.Write(std::string("cannot render a text: ") + TTF_GetError());
        return;
    }
    text.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    text.width = surface->w;
    text.height = surface->h;
    // The texture has its own copy of the pixels, so the surface goes whether or not the upload
    // worked.
    SDL_FreeSurface(surface);
    if (text.texture == nullptr) {
        log.Write(std::string("cannot upload a text: ") + SDL_GetError());
        text = {};
        return;
    }
    SDL_SetTextureBlendMode(text.texture, SDL_BLENDMODE_BLEND);
    text.hasColor = plain.color.has_value();
    text.color = plain.color.value_or(Color{});
}

void SdlTextCache::EndFrame() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (!it->second.drawn) {
            SDL_DestroyTexture(it->second.text.texture);
            it = _entries.erase(it);
        } else {
            it->second.drawn = false;
            ++it;
        }
    }
}

}  // namespace engine
