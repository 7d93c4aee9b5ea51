#include "engine/platform/sdl/SdlTextMeasure.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/io/Log.h"

namespace engine {

namespace {

// Folders where distributions keep the DejaVu fonts, which cover Cyrillic and Turkish.
constexpr const char* FontFolders[] = {
    "/usr/share/fonts/truetype/dejavu/",
    "/usr/share/fonts/dejavu/",
    "/usr/share/fonts/TTF/",
    "/usr/local/share/fonts/",
};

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

int PixelSize(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

}  // namespace

SdlTextMeasure::~SdlTextMeasure() {
    if (_regular.font != nullptr) {
        TTF_CloseFont(_regular.font);
    }
    if (_bold.font != nullptr) {
        TTF_CloseFont(_bold.font);
    }
    if (_started) {
        TTF_Quit();
    }
}

bool SdlTextMeasure::Open(Log& log) {
    if (!_tried) {
        _tried = true;
        _started = TTF_Init() == 0;
        if (_started) {
            _regular.font = OpenFirst("DejaVuSans.ttf");
            _bold.font = OpenFirst("DejaVuSans-Bold.ttf");
        }
        if (_regular.font == nullptr && _bold.font == nullptr) {
            log.Write("no font for texts: DejaVuSans.ttf is not installed (fonts-dejavu-core)");
        }
    }
    return _regular.font != nullptr || _bold.font != nullptr;
}

SdlTextMeasure::Sized& SdlTextMeasure::Pick(bool bold) const {
    Sized& font = bold && _bold.font != nullptr ? _bold : _regular;
    return font.font != nullptr ? font : _bold;
}

TTF_Font* SdlTextMeasure::Font(bool bold, int pixels) const {
    Sized& font = Pick(bold);
    // Setting a size, even the same one, drops every glyph the font has loaded.
    if (font.font != nullptr && font.pixels != pixels) {
        TTF_SetFontSize(font.font, pixels);
        font.pixels = pixels;
    }
    return font.font;
}

float SdlTextMeasure::LineWidth(std::string_view line, float size, bool bold) const {
    TTF_Font* font = line.empty() ? nullptr : Font(bold, PixelSize(size));
    if (font == nullptr) {
        return 0.0f;
    }
    const std::string text(line);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) {
        return 0.0f;
    }
    // Measured at whole pixel sizes: a fractional size scales the width.
    return static_cast<float>(width) * size / static_cast<float>(PixelSize(size));
}

float SdlTextMeasure::LineHeight(float size, bool bold) const {
    TTF_Font* font = Font(bold, PixelSize(size));
    if (font == nullptr) {
        return size;
    }
    return static_cast<float>(TTF_FontHeight(font)) * size / static_cast<float>(PixelSize(size));
}

}  // namespace engine
