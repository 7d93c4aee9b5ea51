#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/sdl/MappedFile.h"
#include "engine/ui/TextMeasure.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Log;

// The game's fonts (DejaVu Sans, regular and bold) opened through SDL_ttf, measuring texts as the
// desktop draws them. One instance serves one thread; each font file is put in memory once for the
// whole program (mapped where the system can), and every instance opens its fonts from there. A
// font keeps the glyphs it has loaded only for as long as its size stays: the size is set only
// when it changes, and texts laid out at one size and drawn at another take an instance each.
class SdlTextMeasure : public TextMeasure {
  public:
    SdlTextMeasure() = default;
    SdlTextMeasure(const SdlTextMeasure&) = delete;
    SdlTextMeasure& operator=(const SdlTextMeasure&) = delete;
    ~SdlTextMeasure() override;

    // Starts the font library, once. A thread that opens the fonts while another starts SDL finds
    // the library started by the thread that starts SDL.
    bool Start();
    // Starts the font library and opens the fonts, once; false (and one log line) without them.
    bool Open(Log& log);
    // The font for bold or regular text (the other one when only that is installed), set to
    // `pixels` pixels. Setting a size throws away the font's glyphs, so a font already at that size
    // is left as it is; its size is set here only.
    TTF_Font* Font(bool bold, int pixels) const;

    float LineWidth(std::string_view line, float size, bool bold) const override;
    float LineHeight(float size, bool bold) const override;

  private:
    struct Face {
        TTF_Font* font = nullptr;
        std::shared_ptr<const MappedFile> bytes;  // outlives the font
        mutable int pixels = 0;                   // the size the font is set to
    };
    static Face OpenFirst(const char* fileName);
    const Face* FaceFor(bool bold) const;

    Face _regular;
    Face _bold;
    bool _tried = false;
    bool _startTried = false;
    bool _started = false;
};

}  // namespace engine
