#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/sdl/RasterFile.h"

namespace engine {

class Assets;
class Log;

// Picture textures by file and raster size: an SVG is drawn at the size it is shown so it stays
// crisp, any other picture at its own size. A size rasterised ahead of time is loaded; with a
// background worker, a size that must be rasterised is made there while another size of the same
// picture stands in, so that no frame waits for it. A picture that cannot be read is reported
// once and stays absent; textures unused for a while are freed, and all of them when the content
// folder changes.
class SdlPictureCache {
  public:
    explicit SdlPictureCache(SDL_Renderer* renderer);
    SdlPictureCache(const SdlPictureCache&) = delete;
    SdlPictureCache& operator=(const SdlPictureCache&) = delete;
    ~SdlPictureCache();

    // A decoded picture: its texture, whether every pixel of it is opaque (so it can be drawn
    // without blending, and hides what lies below), and whether none shows at all (so drawing it
    // changes nothing).
    struct Picture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        bool blank = false;
    };

    // The texture of a picture shown over `shownWidth` x `shownHeight` window pixels; no
    // texture when the picture is missing or broken.
    Picture Get(const std::string& reference, float shownWidth, float shownHeight,
                const Assets& assets, Log& log);
    // Called once per drawn frame; frees what has not been drawn for a while.
    void EndFrame();
    // Where pictures rasterised ahead of time are looked for first (none when empty).
    void SetRasterFolder(std::filesystem::path folder) { _rasters = std::move(folder); }
    // Runs `work` off the main thread and then `done` on it; without one, every picture is
    // rasterised when it is first drawn.
    using Background = std::function<void(std::function<void()> work, std::function<void()> done)>;
    void SetBackground(Background background) { _background = std::move(background); }
    // How many times a picture file was decoded, and how many rasters were loaded instead.
    int Decodes() const { return _decodes; }
    int RasterLoads() const { return _rasterLoads; }
    // Changes whenever a picture made in the background arrives, so that it gets drawn.
    std::uint64_t Generation() const { return _generation; }

    // The raster size an SVG shown over `shown` window pixels is drawn at: its whole pixels, so
    // that it is copied without scaling.
    static int RasterStep(float shown);

  private:
    struct Sized {
        int width = 0;  // raster size asked for; 0 x 0 = the picture's own size
        int height = 0;
        Picture picture;
        long long lastUsed = 0;
    };
    // The size a picture was last asked for, and in which frame.
    struct Asked {
        int width = 0;
        int height = 0;
        long long frame = -1;
    };
    static bool IsSvg(const std::string& reference);
    static Picture Inked(SDL_Texture* texture, RasterFile::Ink ink);
    Picture Decode(const std::string& reference, int width, int height, const Assets& assets,
                   Log& log);
    // A texture of the raster made ahead of time for this size, or null.
    Picture LoadRaster(const std::string& reference, const std::filesystem::path& file, int width,
                       int height);
    void Clear();
    // Files a texture under its picture and size, ready to draw.
    Picture Keep(const std::string& reference, int width, int height, Picture picture);
    // Another size of the picture, already made or rasterised ahead of time; none when there is
    // nothing to stand in.
    Picture StandIn(const std::string& reference, const std::filesystem::path& file);
    void DecodeInBackground(const std::string& reference, const std::filesystem::path& file,
                            int width, int height, Log& log);

    SDL_Renderer* _renderer;
    std::filesystem::path _root;  // the content folder the textures came from
    std::map<std::string, std::vector<Sized>, std::less<>> _textures;
    std::map<std::string, Asked, std::less<>> _asked;
    std::set<std::string, std::less<>> _broken;
    long long _frame = 0;
    int _decodes = 0;
    int _rasterLoads = 0;
    std::filesystem::path _rasters;
    Background _background;
    std::set<std::tuple<std::string, int, int>> _pending;
    std::uint64_t _generation = 0;
    // Read by the background's completions: whether this cache still exists.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine
