/*
 * Keeps a rendered texture for each label and renders it again only when its key or the label
 * itself has changed. Get marks the entry as drawn and hands out its text, calling Render when
 * needed; EndFrame then frees the entries that were not marked. A returned pointer stays valid
 * while other labels are added, but not past the EndFrame that drops its entry.
 */
#include "engine/platform/sdl/SdlTextCache.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/io/Log.h"
#include "engine/ui/RichTextTags.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

bool SameOwner(const std::weak_ptr<bool>& a, const std::shared_ptr<bool>& b) {
    // Neither ordered before the other means both share one control block. This works even when
    // the old label is gone, since the weak pointer keeps that block from being reused.
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : _renderer(renderer) {}

SdlTextCache::~SdlTextCache() {
    // Has to run while the renderer still exists, because SDL destroys a renderer's textures along
    // with it.
    for (auto& [label, entry] : _entries) {
        SDL_DestroyTexture(entry.text.texture);
    }
}

bool SdlTextCache::OpenFonts(Log& log) {
    return _fonts.Open(log) && _drawFonts.Open(log);
}

const SdlTextCache::Text* SdlTextCache::Get(const TextLabel& label, Vector2 rectSize, float scale,
                                            Log& log) {
    if (!OpenFonts(log)) {
        return nullptr;
    }
    const Key key{label.Revision(),
                  label.fontSize,
                  label.minFontSize,
                  scale,
                  label.bold,
                  label.wrap,
                  static_cast<int>(label.horizontal),
                  rectSize};
    Entry& entry = _entries[&label];
    entry.drawn = true;
    if (!entry.rendered || !(entry.key == key) || !SameOwner(entry.life, label.Life())) {
        // Set before rendering and whatever comes of it, so an empty or failed text is not tried
        // again each frame but only once its key or label changes.
        entry.rendered = true;
        entry.life = label.Life();
        entry.key = key;
        Render(label, key, entry.text, log);
    }
    return entry.text.texture != nullptr ? &entry.text : nullptr;
}

void SdlTextCache::Render(const TextLabel& label, const Key& key, Text& text, Log& log) {
    SDL_DestroyTexture(text.texture);
    // From here on, an early return leaves no texture, which Get reports as null.
    text = {};
    const RichTextTags::Plain plain = RichTextTags::Strip(label.Text());
    if (plain.text.empty()) {
        return;
    }
    TextFit::Rule rule = label.FitRule();
    rule.bold = rule.bold || plain.bold;
    // Laid out on the canvas, as the content check lays it out; drawn at the window's pixels.
    const TextFit::Laid laid = TextFit::Lay(plain.text, rule, key.box, _fonts);
    // A laid size of 24 at scale 1.5 asks for a font of 36; the lower limit of 1 keeps a tiny
    // scale from asking for size 0.
    TTF_Font* font = _drawFonts.Font(
        rule.bold, std::max(1, static_cast<int>(std::lround(laid.size * key.scale))));
    ++_renders;
    static constexpr int Aligns[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                     TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(font, Aligns[key.align]);
    // A wrap width of 0 breaks lines only at newlines: the fit rule has put them in.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, laid.lines.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (surface == nullptr) {
        log.Write(std::string("cannot render a text: ") + TTF_GetError());
        return;
    }
    text.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    text.width = surface->w;
    text.height = surface->h;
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
    // Clearing the marks prepares the next frame, so each entry must be asked for again through
    // Get before the next call to survive it.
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
