#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlLibraries.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/ui/DrawList.h"

namespace engine {

class Engine;

// Draws the game with no display at all (offscreen video driver, software renderer) and saves
// what a window of the same size would show as a PNG file.
class OffscreenCanvas {
  public:
    // Half the design canvas by default: the default window, and small files.
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    explicit OffscreenCanvas(int width = DefaultWidth, int height = DefaultHeight);
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;
    ~OffscreenCanvas();

    bool Open(std::string& error);
    // Where pictures rasterised ahead of time are looked for.
    void SetRasterFolder(std::filesystem::path folder) { _rasters = std::move(folder); }
    // Draws the engine's scenes as they are now and writes them to `file`.
    bool SavePng(Engine& engine, const std::string& file, std::string& error);

    // A script's `screenshot` command: a canvas opened at the first screenshot, with the rasters
    // of `rasters`, draws `engine` into each file asked for.
    static std::function<bool(const std::string& file, std::string& error)> Screenshots(
        Engine& engine, std::filesystem::path rasters);

    // Null until the first picture is drawn.
    const SdlRenderer* Renderer() const { return _drawer.get(); }

  private:
    int _width;
    int _height;
    SdlLibraries _libraries;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderer> _drawer;
    DrawList _list;
    std::filesystem::path _rasters;
};

}  // namespace engine
