#include "engine/platform/sdl/SdlTextMeasure.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#if defined(__unix__)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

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

// A font opened from the bytes of its file, at `pixels` pixels; null when they are no font.
TTF_Font* OpenFrom(const SdlTextMeasure::Bytes& file, int pixels) {
    if (file.size == 0) {
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(file.data, static_cast<int>(file.size));
    return stream != nullptr ? TTF_OpenFontRW(stream, 1, pixels) : nullptr;
}

// The bytes of the first of the folders' `fileName` that opens as a font; empty when none.
SdlTextMeasure::Bytes FindFont(const char* fileName) {
    for (const char* folder : FontFolders) {
        const std::string path = std::string(folder) + fileName;
        SdlTextMeasure::Bytes file = SdlTextMeasure::Bytes::Map(path);
        if (TTF_Font* font = OpenFrom(file, 32)) {
            TTF_CloseFont(font);
            return file;
        }
    }
    return {};
}

int PixelSize(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

}  // namespace

SdlTextMeasure::Bytes SdlTextMeasure::Bytes::Map(const std::string& path) {
    Bytes bytes;
    std::error_code failure;
    const auto size = std::filesystem::file_size(path, failure);
    if (failure || size == 0 || size > std::numeric_limits<int>::max()) {
        return bytes;
    }
#if defined(__unix__)
    // Mapped, only the pages the fonts read are loaded, and the page cache holds them once.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return bytes;
    }
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    close(descriptor);
    if (mapped == MAP_FAILED) {
        return bytes;
    }
    bytes.data = mapped;
    bytes.size = size;
    bytes._release = [mapped, size] { munmap(mapped, size); };
#else
    auto buffer = std::make_shared<std::vector<char> >(size);
    std::ifstream in(path, std::ios::binary);
    if (!in.read(buffer->data(), static_cast<std::streamsize>(size))) {
        return bytes;
    }
    bytes.data = buffer->data();
    bytes.size = size;
    bytes._release = [buffer] {};
#endif
    return bytes;
}

SdlTextMeasure::Bytes::~Bytes() {
    if (_release) {
        _release();
    }
}

SdlTextMeasure::~SdlTextMeasure() {
    for (const Sized& sized : _sizes) {
        TTF_CloseFont(sized.font);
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
            _regular = FindFont("DejaVuSans.ttf");
            _bold = FindFont("DejaVuSans-Bold.ttf");
        }
        if (_regular.size == 0 && _bold.size == 0) {
            log.Write("no font for texts: DejaVuSans.ttf is not installed (fonts-dejavu-core)");
        }
    }
    return _regular.size != 0 || _bold.size != 0;
}

TTF_Font* SdlTextMeasure::Font(bool bold, int pixels) const {
    bold = bold ? _bold.size != 0 : _regular.size == 0;
    const Bytes& file = bold ? _bold : _regular;
    if (file.size == 0) {
        return nullptr;
    }
    pixels = std::max(1, pixels);
    ++_uses;
    for (Sized& sized : _sizes) {
        if (sized.bold == bold && sized.pixels == pixels) {
            sized.lastUsed = _uses;
            return sized.font;
        }
    }
    TTF_Font* font = OpenFrom(file, pixels);
    if (font == nullptr) {
        return nullptr;
    }
    if (_sizes.size() >= MostSizes) {
        const auto oldest = std::min_element(
            _sizes.begin(), _sizes.end(),
            [](const Sized& a, const Sized& b) { return a.lastUsed < b.lastUsed; });
        TTF_CloseFont(oldest->font);
        _sizes.erase(oldest);
    }
    _sizes.push_back({bold, pixels, font, _uses});
    return font;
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
