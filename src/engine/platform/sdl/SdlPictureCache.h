#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Assets;
class Log;

// Picture textures by file and raster size: an SVG is drawn at the size it is shown so it stays
// crisp, any other picture at its own size. A picture that cannot be read is reported once and
// stays absent; textures unused for a while are freed, and all of them when the content folder
// changes.
class SdlPictureCache {
  public:
    explicit SdlPictureCache(SDL_Renderer* renderer);
    SdlPictureCache(const SdlPictureCache&) = delete;
    SdlPictureCache& operator=(const SdlPictureCache&) = delete;
    ~SdlPictureCache();

    // A decoded picture: its texture, and whether every pixel of it is opaque (so it can be
    // drawn without blending, and hides what lies below).
    struct Picture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };

    // The texture of a picture shown over `shownWidth` x `shownHeight` window pixels; no
    // texture when the picture is missing or broken.
    Picture Get(const std::string& reference, float shownWidth, float shownHeight,
                const Assets& assets, Log& log);
    // Called once per drawn frame; frees what has not been drawn for a while.
    void EndFrame();
    // How many times a picture file was decoded.
    int Decodes() const { return _decodes; }

  private:
    struct Sized {
        int width = 0;  // raster size asked for; 0 x 0 = the picture's own size
        int height = 0;
        Picture picture;
        long long lastUsed = 0;
    };
    static bool IsSvg(const std::string& reference);
    static int RasterStep(float shown);
    Picture Decode(const std::string& reference, int width, int height, const Assets& assets,
                   Log& log);
    static bool IsOpaque(SDL_Surface* surface);
    void Clear();

    SDL_Renderer* _renderer;
    std::filesystem::path _root;  // the content folder the textures came from
    std::map<std::string, std::vector<Sized>, std::less<>> _textures;
    std::set<std::string, std::less<>> _broken;
    long long _frame = 0;
    int _decodes = 0;
};

}  // namespace engine
