#include "engine/platform/sdl/SdlTextMeasure.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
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

// The size fonts are opened at; any other is set before measuring or drawing.
constexpr int OpeningSize = 32;

// A font file's bytes, read once while any font opened from them is open; the fonts of the
// start-up check's thread and of the drawer share them. The font library reads a font in hundreds
// of small pieces, each a look at the disk when it reads from the file; mapped, it reads memory,
// and only the pages it touches.
std::shared_ptr<const MappedFile> FileBytes(const std::string& path) {
    static std::mutex guard;
    static std::map<std::string, std::weak_ptr<const MappedFile>> read;
    const std::lock_guard<std::mutex> lock(guard);
    std::weak_ptr<const MappedFile>& known = read[path];
    if (auto bytes = known.lock()) {
        return bytes;
    }
    auto bytes = std::make_shared<const MappedFile>(path);
    if (bytes->Data() == nullptr) {
        return nullptr;
    }
    known = bytes;
    return bytes;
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

SdlTextMeasure::Face SdlTextMeasure::OpenFirst(const char* fileName) {
    for (const char* folder : FontFolders) {
        Face face;
        face.bytes = FileBytes(std::string(folder) + fileName);
        if (face.bytes == nullptr) {
            continue;
        }
        SDL_RWops* stream =
            SDL_RWFromConstMem(face.bytes->Data(), static_cast<int>(face.bytes->Size()));
        face.font = stream != nullptr ? TTF_OpenFontRW(stream, 1, OpeningSize) : nullptr;
        if (face.font != nullptr) {
            face.pixels = OpeningSize;
            return face;
        }
    }
    return {};
}

bool SdlTextMeasure::Start() {
    if (!_started && !_startTried) {
        _startTried = true;
        _started = TTF_Init() == 0;
    }
    return _started;
}

bool SdlTextMeasure::Open(Log& log) {
    if (!_tried) {
        _tried = true;
        if (Start()) {
            _regular = OpenFirst("DejaVuSans.ttf");
            _bold = OpenFirst("DejaVuSans-Bold.ttf");
        }
        if (_regular.font == nullptr && _bold.font == nullptr) {
            log.Write("no font for texts: DejaVuSans.ttf is not installed (fonts-dejavu-core)");
        }
    }
    return _regular.font != nullptr || _bold.font != nullptr;
}

const SdlTextMeasure::Face* SdlTextMeasure::FaceFor(bool bold) const {
    const Face* face = bold && _bold.font != nullptr ? &_bold : &_regular;
    if (face->font != nullptr) {
        return face;
    }
    return _bold.font != nullptr ? &_bold : nullptr;
}

TTF_Font* SdlTextMeasure::Font(bool bold, int pixels) const {
    const Face* face = FaceFor(bold);
    if (face == nullptr) {
        return nullptr;
    }
    if (face->pixels != pixels) {
        TTF_SetFontSize(face->font, pixels);
        face->pixels = pixels;
    }
    return face->font;
}

float SdlTextMeasure::LineWidth(std::string_view line, float size, bool bold) const {
    if (line.empty()) {
        return 0.0f;
    }
    TTF_Font* font = Font(bold, PixelSize(size));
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
