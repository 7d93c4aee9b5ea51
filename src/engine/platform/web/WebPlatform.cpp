/*
 * Runs the game from the browser's frame callback and turns mouse, touch and visibility events
 * into presses, releases and focus changes for the engine. Start stores the engine, registers the
 * listeners and begins the loop. Each frame fits the canvas to its place on the page, advances the
 * engine, collects the draw list and draws only if its signature differs from the last one shown.
 * Presses, releases and CanvasArea rely on the letterbox and pixel ratio that FitCanvas sets.
 */
#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace {

// The longest step in seconds the engine is given: after 5 seconds in a hidden tab it moves on by
// 0.1.
constexpr float MaxDelta = 0.1f;
constexpr const char* Canvas = "#canvas";

// Where the canvas sits on the page, in CSS pixels from the window's top left.
EM_JS(double, pd_canvas_left, (), { return Module.canvas.getBoundingClientRect().left; });
EM_JS(double, pd_canvas_top, (), { return Module.canvas.getBoundingClientRect().top; });

}  // namespace

namespace engine {

WebPlatform::WebPlatform(std::string contentUrl) : _renderer(std::move(contentUrl)) {}

WebPlatform::~WebPlatform() {
    if (_engine != nullptr) {
        // The loop holds a bare pointer to this object, so it must not run on after it.
        emscripten_cancel_main_loop();
    }
}

void WebPlatform::Start(Engine& engine, std::function<bool()> reached,
                        std::function<void()> firstPicture) {
    _engine = &engine;
    _reached = std::move(reached);
    _firstPicture = std::move(firstPicture);
    // Taken here so that the first frame's step does not include the time spent loading the page.
    _last = emscripten_get_now();
    Listen();
    // The page hidden already (opened in a background tab) is a game without focus.
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
        visibility.hidden) {
        SetFocus(false);
    }
    // A rate of 0 follows the browser's animation frames. The last 0 lets this call return, so the
    // object has to outlive Start.
    emscripten_set_main_loop_arg(&WebPlatform::FrameCallback, this, 0, 0);
}

void WebPlatform::Listen() {
    emscripten_set_mousedown_callback(Canvas, this, 1, &WebPlatform::OnMouse);
    // Released anywhere: a press that left the canvas still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, 1, &WebPlatform::OnMouse);
    emscripten_set_touchstart_callback(Canvas, this, 1, &WebPlatform::OnTouch);
    emscripten_set_touchend_callback(Canvas, this, 1, &WebPlatform::OnTouch);
    emscripten_set_touchcancel_callback(Canvas, this, 1, &WebPlatform::OnTouch);
    // OnTouch does nothing with a move except claim it, which keeps the page from scrolling under
    // the finger.
    emscripten_set_touchmove_callback(Canvas, this, 1, &WebPlatform::OnTouch);
    emscripten_set_visibilitychange_callback(this, 1, &WebPlatform::OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, 1, &WebPlatform::OnResize);
}

EM_BOOL WebPlatform::OnResize(int, const EmscriptenUiEvent*, void* self) {
    // At once, so that the canvas's place on the page is right before the next frame; the frame
    // draws the new size, since its picture's signature holds the size.
    static_cast<WebPlatform*>(self)->FitCanvas();
    return EM_FALSE;
}

EM_BOOL WebPlatform::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    if (event->button != 0) {
        return EM_FALSE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        platform._mouseDown = true;
        platform.Press(static_cast<float>(event->targetX), static_cast<float>(event->targetY));
        return EM_TRUE;  // no text selection, no focus change
    }
    // The window reports every release, also of presses begun outside the canvas; only one that
    // follows a press on the canvas is passed on.
    if (platform._mouseDown) {
        platform._mouseDown = false;
        // The window is the target here: from its client coordinates to the canvas's.
        platform.Release(static_cast<float>(event->clientX - pd_canvas_left()),
                         static_cast<float>(event->clientY - pd_canvas_top()));
    }
    return EM_FALSE;
}

EM_BOOL WebPlatform::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event lists all fingers on the screen, and only the changed ones caused it.
        if (!touch.isChanged) {
            continue;
        }
        const float x = static_cast<float>(touch.targetX);
        const float y = static_cast<float>(touch.targetY);
        // The first finger down is the pointer until it lifts or is cancelled; others are ignored
        // meanwhile. -1 means that no finger is held.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && platform._touch < 0) {
            platform._touch = touch.identifier;
            platform.Press(x, y);
        } else if ((type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) &&
                   touch.identifier == platform._touch) {
            platform._touch = -1;
            platform.Release(x, y);
        }
    }
    // Taken here: no mouse copy of the touch, no scrolling, no zooming.
    return EM_TRUE;
}

EM_BOOL WebPlatform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<WebPlatform*>(self)->SetFocus(!event->hidden);
    return EM_FALSE;
}

// From CSS pixels to canvas pixels to the game's canvas: at 1.5 pixels per CSS pixel, x = 100
// becomes 150 before the letterbox converts it.
void WebPlatform::Press(float cssX, float cssY) {
    if (_engine != nullptr) {
        _engine->Pointer().Press(_box.ToCanvas({cssX * static_cast<float>(_pixelsPerCss),
                                                cssY * static_cast<float>(_pixelsPerCss)}));
    }
}

void WebPlatform::Release(float cssX, float cssY) {
    if (_engine != nullptr) {
        _engine->Pointer().Release(_box.ToCanvas({cssX * static_cast<float>(_pixelsPerCss),
                                                  cssY * static_cast<float>(_pixelsPerCss)}));
    }
}

void WebPlatform::SetFocus(bool focused) {
    // The listeners are told of changes only, not of an event that repeats the current state.
    if (focused == _focused || _engine == nullptr) {
        return;
    }
    _focused = focused;
    _engine->focusChanged.Invoke(focused);
}

bool WebPlatform::FitCanvas() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(Canvas, &cssWidth, &cssHeight);
    const double density = _density.For(emscripten_get_device_pixel_ratio());
    // At least 1, so that a canvas without a size on the page still gives a usable letterbox.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * density)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * density)));
    // Taken from the rounded width, so that the page's right edge meets the last pixel: 333.5 CSS
    // pixels at 1.5 make 500 pixels and a ratio of about 1.499. It is set before the early return,
    // since the CSS width can change while the rounded size stays.
    _pixelsPerCss = cssWidth > 0.0 ? static_cast<double>(width) / cssWidth : density;
    if (width == _width && height == _height) {
        return false;
    }
    // Setting the size clears the canvas even when the numbers are the same, hence the check
    // above.
    emscripten_set_canvas_element_size(Canvas, width, height);
    _width = width;
    _height = height;
    _box = Letterbox(width, height);
    return true;
}

// The reverse of the scaling in Press: the letterboxed area in CSS pixels, for placing page
// elements over it.
WebPlatform::Area WebPlatform::CanvasArea() const {
    const auto perCss = static_cast<float>(_pixelsPerCss);
    return {static_cast<float>(_box.X()) / perCss, static_cast<float>(_box.Y()) / perCss,
            static_cast<float>(_box.Width()) / perCss, static_cast<float>(_box.Height()) / perCss};
}

void WebPlatform::FrameCallback(void* self) {
    static_cast<WebPlatform*>(self)->Frame();
}

void WebPlatform::Frame() {
    const double now = emscripten_get_now();
    const float delta = std::min(MaxDelta, static_cast<float>((now - _last) / 1000.0));
    // Gets the real, uncapped milliseconds and whether the frame before drew, so it comes before
    // both are overwritten, and before FitCanvas asks for the density.
    _density.Frame(now - _last, _drewLast);
    _last = now;
    _drewLast = false;
    const bool resized = FitCanvas();  // also where no resize event came (a new pixel density)
    _engine->Frame(delta);
    _list.Collect(_engine->Scenes().DrawOrder(), _engine->Pointer().Held());
    // Height, width and picture generation start at bits 16, 32 and 48, so sizes below 65536 do
    // not overlap each other. A change in any of them changes the signature even if the list stays
    // the same.
    const std::uint64_t signature =
        _list.Signature() ^ (static_cast<std::uint64_t>(_renderer.PictureGeneration()) << 48) ^
        (static_cast<std::uint64_t>(_width) << 32) ^ (static_cast<std::uint64_t>(_height) << 16);
    // A frame that would show the same picture is not drawn again.
    if (!resized && _anyShown && signature == _shown) {
        return;
    }
    _renderer.Draw(_list, _box, _width, _height);
    _drewLast = true;
    _shown = signature;
    _anyShown = true;
    if (_firstPicture && !_renderer.Waiting() && _reached && _reached()) {
        // Moved out and cleared before the call, so that it runs once; a moved-from function is
        // not sure to be empty.
        std::function<void()> done = std::move(_firstPicture);
        _firstPicture = nullptr;
        done();
    }
}

}  // namespace engine
