#pragma once

#include <string_view>

#include "engine/ui/TextMeasure.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Log;

// The game's fonts (DejaVu Sans, regular and bold) opened through SDL_ttf, measuring texts as the
// desktop draws them. One instance serves one thread. A font keeps the glyphs it has loaded only
// for as long as its size stays: the size is set only when it changes, and texts laid out at one
// size and drawn at another take an instance each.
class SdlTextMeasure : public TextMeasure {
  public:
    SdlTextMeasure() = default;
    SdlTextMeasure(const SdlTextMeasure&) = delete;
    SdlTextMeasure& operator=(const SdlTextMeasure&) = delete;
    ~SdlTextMeasure() override;

    // Starts the font library and opens the fonts, once; false (and one log line) without them.
    bool Open(Log& log);
    // The font for bold or regular text at `pixels` pixels; the other one when only that is
    // installed.
    TTF_Font* Font(bool bold, int pixels) const;

    float LineWidth(std::string_view line, float size, bool bold) const override;
    float LineHeight(float size, bool bold) const override;

  private:
    struct Sized {
        TTF_Font* font = nullptr;
        int pixels = 0;  // the size last set, 0 before any
    };
    Sized& Pick(bool bold) const;

    mutable Sized _regular;
    mutable Sized _bold;
    bool _tried = false;
    bool _started = false;
};

}  // namespace engine
