/*
 * Draws the engine's scenes into a hidden window with a software renderer and writes the pixels to
 * a PNG file. Open must succeed before SavePng, which sizes the window to the script's screen,
 * draws, reads the pixels back and hands them to the picture library. Window, renderer and drawer
 * are kept from one picture to the next. Screenshots wraps all this in a function that opens its
 * canvas at the first call.
 */
#include "engine/platform/sdl/OffscreenCanvas.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/platform/sdl/ImageLibrary.h"

namespace engine {

OffscreenCanvas::OffscreenCanvas(int width, int height) : _width(width), _height(height) {}

OffscreenCanvas::~OffscreenCanvas() {
    // The drawer works on the renderer and the renderer on the window, so they go in that order,
    // and all before the _libraries member is destroyed.
    _drawer.reset();
    if (_renderer != nullptr) {
        SDL_DestroyRenderer(_renderer);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
}

bool OffscreenCanvas::Open(std::string& error) {
    if (_renderer != nullptr) {
        return true;
    }
    // SDL picks its video driver when video starts, so the hints have to be set before the
    // libraries are started.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!_libraries.Start(error)) {
        return false;
    }
    _window = SDL_CreateWindow("Party Door", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               _width, _height, SDL_WINDOW_HIDDEN);
    if (_window == nullptr) {
        error = std::string("cannot open an offscreen window: ") + SDL_GetError();
        return false;
    }
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (_renderer == nullptr) {
        error = std::string("cannot draw offscreen: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool OffscreenCanvas::SavePng(Engine& engine, const std::string& file, std::string& error) {
    if (_renderer == nullptr) {
        error = "the offscreen canvas is not open";
        return false;
    }
    // The raster folder is handed over only here, so SetRasterFolder has no effect once a first
    // picture has been drawn.
    if (!_drawer) {
        _drawer = std::make_unique<SdlRenderer>(_renderer);
        _drawer->Pictures().SetRasterFolder(_rasters);
    }
    // A script's screen of another shape than the canvas is shot in its shape, the canvas at the
    // scale the canvas's width gives it; else the canvas's own size.
    const ScreenArea& screen = engine.Scenes().Screen();
    int wantWidth = _width;
    int wantHeight = _height;
    if (!screen.IsCanvas()) {
        // With a canvas 1080 wide and a window of 540 the scale is 0.5; a screen reaching 100
        // beyond the canvas on both left and right is then (1080 + 200) * 0.5 = 640 pixels wide.
        const float scale = static_cast<float>(_width) / Rect::CanvasSize.x;
        wantWidth = static_cast<int>(std::lround(
            (Rect::CanvasSize.x + screen.Beyond(Side::Left) + screen.Beyond(Side::Right)) * scale));
        wantHeight = static_cast<int>(std::lround(
            (Rect::CanvasSize.y + screen.Beyond(Side::Top) + screen.Beyond(Side::Bottom)) * scale));
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    // The window keeps its last size between pictures, so this also brings it back once the screen
    // has the canvas's shape again. The size is then asked for anew, as the drawing and the
    // surface must both match the real output.
    if (width != wantWidth || height != wantHeight) {
        SDL_SetWindowSize(_window, wantWidth, wantHeight);
        SDL_GetRendererOutputSize(_renderer, &width, &height);
    }
    _list.Collect(engine.Scenes().DrawOrder());
    _drawer->Draw(_list, Letterbox(width, height), engine.Content(), engine.Logger());
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (shot == nullptr) {
        error = std::string("cannot take a screenshot: ") + SDL_GetError();
        return false;
    }
    bool saved = false;
    // The pixels have to be read before SDL_RenderPresent, after which SDL no longer guarantees
    // what the back buffer holds.
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                             shot->pitch) != 0) {
        error = std::string("cannot read the screenshot: ") + SDL_GetError();
    } else if (std::string problem; !ImageLibrary::SavePng(shot, file, problem)) {
        error = "cannot write " + file + ": " + problem;
    } else {
        saved = true;
    }
    SDL_FreeSurface(shot);
    // Keeps the window's frame cycle going; nothing is shown offscreen.
    SDL_RenderPresent(_renderer);
    return saved;
}

std::function<bool(const std::string&, std::string&)> OffscreenCanvas::Screenshots(
    Engine& engine, std::filesystem::path rasters) {
    // A std::function must be copyable and a unique_ptr is not; through the shared pointer, copies
    // of the function use one canvas. The engine is held by reference and must outlive them.
    auto canvas = std::make_shared<std::unique_ptr<OffscreenCanvas>>();
    return [canvas, &engine, rasters = std::move(rasters)](const std::string& file,
                                                           std::string& error) {
        if (!*canvas) {
            // Kept only once it has opened: after a failure the half-open canvas is destroyed and
            // the next screenshot tries again.
            auto opened = std::make_unique<OffscreenCanvas>();
            opened->SetRasterFolder(rasters);
            if (!opened->Open(error)) {
                return false;
            }
            *canvas = std::move(opened);
        }
        return (*canvas)->SavePng(engine, file, error);
    };
}

}  // namespace engine
