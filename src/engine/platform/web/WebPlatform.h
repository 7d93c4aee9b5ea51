#pragma once

#include <emscripten/html5.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/DrawDensity.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/FramePresenter.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/web/WebRenderer.h"

namespace engine {

class Engine;

// The browser page: the canvas, filling the page, with the design canvas as large as its shape
// fits in it and the screen's edges and safe area around it; drawn at the screen's own pixel
// density (less on a device too slow to draw that many pixels), touch and mouse (each press once),
// the desktop window's keys, the page being hidden or shown again as focus lost and gained, and
// the frame loop driven by the browser's animation frames. The frames' rules are the
// FrameDriver's; the page presents them, and the browser paces them.
class WebPlatform : private FramePresenter {
  public:
    // `contentUrl` is the address of the content folder, relative to the page ("content/").
    explicit WebPlatform(std::string contentUrl);
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;
    ~WebPlatform() override;

    // Starts the frame loop and returns; `engine` must outlive the platform. `firstPicture` runs
    // once, after the first frame that `reached` accepts and that shows every picture it names.
    void Start(Engine& engine, std::function<bool()> reached, std::function<void()> firstPicture);
    // The letterboxed design canvas on the page, in CSS pixels from the canvas's top left.
    struct Area {
        float left = 0.0f;
        float top = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };
    Area CanvasArea() const;

  private:
    static void FrameCallback(void* self);
    void Frame();
    FrameSurface Surface() override;
    void Present(const DrawList& list, bool whole) override;
    bool Complete() const override;
    // Sizes the canvas's pixels to its size on the page times the pixel density; true when they
    // changed (which clears the canvas).
    bool FitCanvas();
    // Tells the engine the page's screen around the design canvas, with the page's safe area.
    void FitScreen();
    // The game has the focus while the page is shown and the phone is not on its side.
    void UpdateFocus();
    // From CSS pixels of the canvas to the design canvas.
    Vector2 ToCanvas(float cssX, float cssY) const;
    void Listen();
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL OnResize(int type, const EmscriptenUiEvent* event, void* self);

    Engine* _engine = nullptr;
    std::unique_ptr<FrameDriver> _driver;
    WebRenderer _renderer;
    Letterbox _box;
    int _width = 0;  // canvas pixels
    int _height = 0;
    double _pixelsPerCss = 1.0;
    double _last = 0.0;      // when the last frame began, in milliseconds
    bool _drewLast = false;  // the frame before drew a picture
    bool _hidden = false;    // the page is hidden (another tab, the phone locked)
    bool _sideways = false;  // the phone is held on its side
    DrawDensity _density;
};

}  // namespace engine
