#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/TextMeasure.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Log;

// The game's fonts (DejaVu Sans, regular and bold) opened through SDL_ttf, measuring texts as the
// desktop draws them. Each pixel size has a font of its own, kept open while it is in use, so that
// going from one size to another (fitting a text, then drawing it at the window's scale) never
// throws away the glyphs already made at the other. One instance serves one thread.
class SdlTextMeasure : public TextMeasure {
  public:
    // Fonts open at once beyond which the one used longest ago is closed.
    static constexpr std::size_t MostSizes = 24;

    // A font file's bytes, mapped from the file (or read where it cannot be), for as long as the
    // value lives.
    struct Bytes {
        const void* data = nullptr;
        std::size_t size = 0;

        static Bytes Map(const std::string& path);
        Bytes() = default;
        Bytes(Bytes&& other) noexcept { *this = std::move(other); }
        Bytes& operator=(Bytes&& other) noexcept {
            std::swap(data, other.data);
            std::swap(size, other.size);
            std::swap(_release, other._release);
            return *this;
        }
        ~Bytes();

      private:
        std::function<void()> _release;
    };

    SdlTextMeasure() = default;
    SdlTextMeasure(const SdlTextMeasure&) = delete;
    SdlTextMeasure& operator=(const SdlTextMeasure&) = delete;
    ~SdlTextMeasure() override;

    // Starts the font library and finds the fonts, once; false (and one log line) without them.
    bool Open(Log& log);
    // The font for bold or regular text at `pixels` pixels (the other one when only that is
    // installed); null without fonts.
    TTF_Font* Font(bool bold, int pixels) const;
    // How many fonts are open, all sizes of both together.
    std::size_t OpenSizes() const { return _sizes.size(); }

    float LineWidth(std::string_view line, float size, bool bold) const override;
    float LineHeight(float size, bool bold) const override;

  private:
    struct Sized {
        bool bold = false;
        int pixels = 0;
        TTF_Font* font = nullptr;
        unsigned long long lastUsed = 0;
    };
    Bytes _regular;  // the font files found; empty when missing
    Bytes _bold;
    mutable std::vector<Sized> _sizes;
    mutable unsigned long long _uses = 0;
    bool _tried = false;
    bool _started = false;
};

}  // namespace engine
