#pragma once

#include <string_view>

#include "engine/ui/TextMeasure.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Log;

// The game's fonts (DejaVu Sans, regular and bold) opened through SDL_ttf, measuring texts as the
// desktop draws them. One instance serves one thread.
class SdlTextMeasure : public TextMeasure {
  public:
    SdlTextMeasure() = default;
    SdlTextMeasure(const SdlTextMeasure&) = delete;
    SdlTextMeasure& operator=(const SdlTextMeasure&) = delete;
    ~SdlTextMeasure() override;

    // Starts the font library and opens the fonts, once; false (and one log line) without them.
    bool Open(Log& log);
    // The font for bold or regular text; the other one when only that is installed.
    TTF_Font* Font(bool bold) const;

    float LineWidth(std::string_view line, float size, bool bold) const override;
    float LineHeight(float size, bool bold) const override;

  private:
    TTF_Font* _regular = nullptr;
    TTF_Font* _bold = nullptr;
    bool _tried = false;
    bool _started = false;
};

}  // namespace engine
