#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Engine.h"

// The page's side of these is in WebPlatform.js (a --js-library of the web build).
extern "C" {
double pd_canvas_left();
double pd_canvas_top();
void pd_safe_insets(float* out);
int pd_held_sideways();
}

namespace {

constexpr const char* Canvas = "#canvas";

// The engine's name of a key the game may use, or null. Letters and digits are read by their
// place on the keyboard, so that they work in any layout (a Cyrillic one included).
const char* KeyName(const EmscriptenKeyboardEvent& event) {
    struct Named {
        std::string_view code;
        const char* name;
    };
    static constexpr Named Keys[] = {
        {"Escape", "Escape"},
        {"Enter", "Enter"},
        {"NumpadEnter", "Enter"},
        {"Space", "Space"},
        {"ArrowLeft", "Left"},
        {"ArrowRight", "Right"},
        {"Backspace", "Backspace"},
        {"KeyP", "P"},
        {"KeyS", "S"},
        {"Digit1", "1"},
        {"Numpad1", "1"},
        {"Digit2", "2"},
        {"Numpad2", "2"},
    };
    const std::string_view code(event.code);
    for (const Named& key : Keys) {
        if (key.code == code) {
            return key.name;
        }
    }
    return nullptr;
}

}  // namespace

namespace engine {

WebPlatform::WebPlatform(std::string contentUrl) : _renderer(std::move(contentUrl)) {}

WebPlatform::~WebPlatform() {
    if (_driver) {
        emscripten_cancel_main_loop();
    }
}

void WebPlatform::Start(Engine& engine, std::function<bool()> reached,
                        std::function<void()> firstPicture) {
    _engine = &engine;
    FitCanvas();
    FitScreen();
    _driver = std::make_unique<FrameDriver>(engine, static_cast<FramePresenter&>(*this));
    _driver->WhenShown(std::move(reached), std::move(firstPicture));
    _last = emscripten_get_now();
    _driver->Begin(_last / 1000.0);
    Listen();
    // The page hidden already (opened in a background tab) is a game without focus.
    EmscriptenVisibilityChangeEvent visibility{};
    _hidden = emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
              visibility.hidden;
    _sideways = _engine->Scenes().Screen().Sideways();
    if (_hidden || _sideways) {
        UpdateFocus();
    }
    emscripten_set_main_loop_arg(&WebPlatform::FrameCallback, this, 0, 0);
}

void WebPlatform::Listen() {
    emscripten_set_mousedown_callback(Canvas, this, 1, &WebPlatform::OnMouse);
    // Released anywhere: a press that left the canvas still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, 1, &WebPlatform::OnMouse);
    emscripten_set_touchstart_callback(Canvas, this, 1, &WebPlatform::OnTouch);
    emscripten_set_touchend_callback(Canvas, this, 1, &WebPlatform::OnTouch);
    emscripten_set_touchcancel_callback(Canvas, this, 1, &WebPlatform::OnTouch);
    emscripten_set_touchmove_callback(Canvas, this, 1, &WebPlatform::OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, 1, &WebPlatform::OnKey);
    emscripten_set_visibilitychange_callback(this, 1, &WebPlatform::OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, 1, &WebPlatform::OnResize);
}

EM_BOOL WebPlatform::OnResize(int, const EmscriptenUiEvent*, void* self) {
    // At once, so that the canvas's place on the page is right before the next frame; the frame
    // draws the new size, since its picture's signature holds the size.
    auto& platform = *static_cast<WebPlatform*>(self);
    platform.FitCanvas();
    platform.FitScreen();
    return EM_FALSE;
}

EM_BOOL WebPlatform::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    if (event->button != 0 || !platform._driver) {
        return EM_FALSE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        platform._driver->Press(FrameDriver::Contact::Mouse(),
                                platform.ToCanvas(static_cast<float>(event->targetX),
                                                  static_cast<float>(event->targetY)));
        return EM_TRUE;  // no text selection, no focus change
    }
    // The window is the target here: from its client coordinates to the canvas's.
    platform._driver->Release(
        FrameDriver::Contact::Mouse(),
        platform.ToCanvas(static_cast<float>(event->clientX - pd_canvas_left()),
                          static_cast<float>(event->clientY - pd_canvas_top())));
    return EM_FALSE;
}

EM_BOOL WebPlatform::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    for (int i = 0; platform._driver && i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) {
            continue;
        }
        const auto finger = FrameDriver::Contact::Finger(touch.identifier);
        const Vector2 point =
            platform.ToCanvas(static_cast<float>(touch.targetX), static_cast<float>(touch.targetY));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            platform._driver->Press(finger, point);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
            platform._driver->Release(finger, point);
        }
    }
    // Taken here: no mouse copy of the touch, no scrolling, no zooming.
    return EM_TRUE;
}

EM_BOOL WebPlatform::OnKey(int, const EmscriptenKeyboardEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    // With a modifier the key is the browser's (a reload, a new tab).
    if (!platform._driver || event->ctrlKey || event->altKey || event->metaKey) {
        return EM_FALSE;
    }
    const char* name = KeyName(*event);
    if (name == nullptr) {
        return EM_FALSE;
    }
    if (!event->repeat) {  // a key held down presses once
        platform._driver->Key(name);
    }
    // Taken: Space does not scroll the page, Backspace does not go back.
    return EM_TRUE;
}

EM_BOOL WebPlatform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    platform._hidden = event->hidden;
    platform.UpdateFocus();
    return EM_FALSE;
}

Vector2 WebPlatform::ToCanvas(float cssX, float cssY) const {
    return _box.ToCanvas(
        {cssX * static_cast<float>(_pixelsPerCss), cssY * static_cast<float>(_pixelsPerCss)});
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

void WebPlatform::UpdateFocus() {
    if (_driver) {
        _driver->Focus(!_hidden && !_sideways);
    }
}

void WebPlatform::FitScreen() {
    if (_engine == nullptr) {
        return;
    }
    SideAmounts insets{};
    pd_safe_insets(insets.data());
    for (float& inset : insets) {
        inset *= static_cast<float>(_pixelsPerCss);
    }
    ScreenArea screen = _box.Screen(insets);
    screen.SetSideways(pd_held_sideways() != 0);
    if (!(screen == _engine->Scenes().Screen())) {
        _engine->Scenes().SetScreen(screen);
    }
    // A phone held on its side pauses the game, as a hidden page does, until it is turned back.
    if (screen.Sideways() != _sideways) {
        _sideways = screen.Sideways();
        UpdateFocus();
    }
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
    _density.Frame(now - _last, _drewLast);
    _last = now;
    // Also where no resize event came (a new pixel density); new canvas pixels start cleared.
    if (FitCanvas()) {
        _driver->Invalidate();
    }
    // The safe area may change without a resize (a page's own insets); reading it costs little.
    FitScreen();
    _drewLast = _driver->Frame(now / 1000.0);
}

FrameSurface WebPlatform::Surface() {
    return {_width, _height, static_cast<std::uint64_t>(_renderer.PictureGeneration())};
}

void WebPlatform::Present(const DrawList& list, bool whole) {
    // The canvas is drawn whole each time it is drawn.
    _renderer.Draw(list, _box, _width, _height, whole);
}

bool WebPlatform::Complete() const {
    return !_renderer.Waiting();
}

}  // namespace engine
