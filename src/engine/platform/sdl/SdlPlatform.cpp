#include "engine/platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <iostream>

#include "engine/Engine.h"
#include "engine/io/Log.h"
#include "engine/platform/sdl/RendererProbe.h"
#include "engine/platform/sdl/WindowSize.h"

namespace engine {

namespace {
// The frame length when the display does not say its refresh rate.
constexpr double DefaultFramePeriod = 1.0 / 60.0;

// With no window system, video falls back to drivers that show nothing; a desktop window there
// is only wanted when someone asked for that driver by name.
bool HasDisplay() {
    const char* current = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (current == nullptr) {
        return false;
    }
    const bool invisible =
        SDL_strcmp(current, "offscreen") == 0 || SDL_strcmp(current, "dummy") == 0;
    return !invisible || (asked != nullptr && SDL_strcasecmp(asked, current) == 0);
}
}  // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
    _drawer.reset();
    if (_renderer != nullptr) {
        SDL_DestroyRenderer(_renderer);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    _libraries.Stop();
    // Sound may still be playing for an engine that outlives the window: SDL is quit only once
    // nothing else uses it.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

bool SdlPlatform::Open(std::string& error) {
    if (_renderer != nullptr) {
        return true;
    }
    // A finger arrives once, as a touch; the mouse stays a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    RendererChoice::Facts facts;
    facts.forced = _forced;
    // SDL's own setting for the renderer asks for the software one as the flag does.
    const char* askedRenderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!facts.forced && askedRenderer != nullptr &&
        SDL_strcasecmp(askedRenderer, "software") == 0) {
        facts.forced = RendererChoice::Kind::Software;
    }
    // What the accelerated renderer is gets found out beside the window's own start.
    const char* askedVideo = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool invisibleAsked =
        askedVideo != nullptr &&
        (SDL_strcasecmp(askedVideo, "offscreen") == 0 || SDL_strcasecmp(askedVideo, "dummy") == 0);
    facts.gpuDevice = RendererChoice::HasGpuDevice("/dev");
    RendererProbe probe;
    const bool probing = !facts.forced && facts.gpuDevice && !invisibleAsked && probe.Start();
    if (!_libraries.Start(error)) {
        return false;
    }
    if (!HasDisplay()) {
        error = "no window system found";
        return false;
    }
    // The offscreen driver has no screen to accelerate: drawing in memory is what it is for, and
    // setting up an emulated GPU (for the renderer or for the window's pixels) would cost more
    // than drawing a frame. Its make-believe display does not size the window either.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver != nullptr && std::string_view(driver) == "offscreen";
    _windowX = SDL_WINDOWPOS_CENTERED;
    _windowY = SDL_WINDOWPOS_CENTERED;
    _windowWidth = DefaultWidth;
    _windowHeight = DefaultHeight;
    SDL_Rect usable{};
    SDL_Rect display{};
    if (!offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
        SDL_GetDisplayBounds(0, &display) == 0 && usable.w > 0 && usable.h > 0) {
        WindowSize::Initial(usable.w, usable.h, display.h, _windowWidth, _windowHeight);
        _windowX = usable.x + std::max(0, (usable.w - _windowWidth) / 2);
        _windowY = usable.y + std::max(0, (usable.h - _windowHeight + WindowSize::TitleBar) / 2);
    }
    if (!MakeWindow(error)) {
        return false;
    }
    if (offscreen && !facts.forced) {
        _choice = {RendererChoice::Kind::Software, "the offscreen video driver has no screen"};
    } else {
        const bool probed = probing && probe.Finish(facts);
        if (facts.forced == RendererChoice::Kind::Accelerated ||
            (!facts.forced && facts.gpuDevice && !probed)) {
            OpenAccelerated(facts);
        }
        _choice = RendererChoice::Choose(facts);
        if (_choice.kind == RendererChoice::Kind::Accelerated && _renderer == nullptr) {
            // Found out by the probe: made here.
            _renderer = SDL_CreateRenderer(_window, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (_renderer == nullptr) {
                _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
            }
            if (_renderer == nullptr) {
                facts.acceleratedOpened = false;
                facts.failure = SDL_GetError();
                _choice = RendererChoice::Choose(facts);
            }
        }
    }
    if (_choice.kind == RendererChoice::Kind::Software) {
        if (_renderer != nullptr) {
            // Looked at here, not by the probe: the GL libraries keep their threads for as long as
            // the connection to the window system lasts, so video starts again, and a new window
            // is made without them (their memory stays).
            SDL_DestroyRenderer(_renderer);
            _renderer = nullptr;
            SDL_DestroyWindow(_window);
            _window = nullptr;
            _libraries.Stop();
            if (!_libraries.Start(error) || !MakeWindow(error)) {
                return false;
            }
        }
        // The window's pixels in plain memory too, not in a texture of an emulated GPU.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        if (_renderer == nullptr && !offscreen) {
            // A window system that lends no plain pixels to a window takes them through a
            // texture: the frames are still the software renderer's.
            const std::string plain = SDL_GetError();
            SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
            if (_renderer == nullptr && facts.forced != RendererChoice::Kind::Software) {
                // Nor that: the accelerated renderer, whatever it draws with, rather than none.
                RendererChoice::Facts last;
                OpenAccelerated(last);
                if (_renderer != nullptr) {
                    _choice = {RendererChoice::Kind::Accelerated,
                               "the software renderer cannot draw in this window: " + plain};
                }
            }
        }
    }
    if (_renderer == nullptr) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_ShowWindow(_window);
    return true;
}

bool SdlPlatform::MakeWindow(std::string& error) {
    // Hidden until its renderer is chosen, so that a window given up on is never seen.
    _window = SDL_CreateWindow("Party Door", _windowX, _windowY, _windowWidth, _windowHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (_window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(_window, WindowSize::MinimumWidth, WindowSize::MinimumHeight);
    return true;
}

void SdlPlatform::OpenAccelerated(RendererChoice::Facts& facts) {
    _renderer =
        SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (_renderer == nullptr) {
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    }
    SDL_RendererInfo info{};
    if (_renderer == nullptr || SDL_GetRendererInfo(_renderer, &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        facts.failure = _renderer == nullptr ? SDL_GetError() : "only a software one";
        return;
    }
    facts.acceleratedOpened = true;
    facts.acceleratedName = info.name != nullptr ? info.name : "";
    // A GL renderer's context is current once it is made: it names what draws.
    if (facts.acceleratedName.rfind("opengl", 0) == 0 && SDL_GL_GetCurrentContext() != nullptr) {
        constexpr unsigned int GlRenderer = 0x1F01;
        using GetString = const unsigned char* (*)(unsigned int);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString != nullptr ? getString(GlRenderer) : nullptr;
        if (name != nullptr) {
            facts.glRenderer = reinterpret_cast<const char*>(name);
        }
    }
}

int SdlPlatform::Run(Engine& engine, const SdlRunOptions& options) {
    if (_renderer == nullptr) {
        std::cerr << "the window is not open\n";
        return 1;
    }
    FrameDriver& driver = DriverFor(engine);
    // What the start scene asked for is read before the first frame, so that frame shows it
    // rather than an empty window and a frame's wait.
    engine.Content().WaitIdle();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto seconds = [frequency](Uint64 counter) {
        return static_cast<double>(counter) / frequency;
    };
    driver.Begin(seconds(SDL_GetPerformanceCounter()));
    int exitCode = -1;
    driver.WhenShown(options.startupReached, [&options, &exitCode] {
        if (options.reportStartup) {
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - options.processStart);
            std::cout << "startup: " << elapsed.count() << " ms" << std::endl;
            exitCode = 0;
        } else if (options.afterStartup) {
            options.afterStartup();
        }
    });
    while (exitCode < 0) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (exitCode < 0 && SDL_PollEvent(&event)) {
            // The window's pixels may be gone or resized: the next frame is drawn whatever it is.
            if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET ||
                event.type == SDL_RENDER_DEVICE_RESET) {
                driver.Invalidate();
            }
            int width = 0;
            int height = 0;
            SDL_GetWindowSize(_window, &width, &height);
            const SdlInput::Request request = SdlInput::Handle(event, driver, width, height);
            if (request == SdlInput::Request::Quit) {
                exitCode = 0;
            } else if (request == SdlInput::Request::ToggleFullscreen) {
                ToggleFullscreen();
            }
        }
        if (exitCode >= 0) {
            break;
        }
        // A window of another shape than the canvas shows more of the room around it.
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetRendererOutputSize(_renderer, &outputWidth, &outputHeight);
        engine.Scenes().SetScreen(Letterbox(outputWidth, outputHeight).Screen());
        driver.Frame(seconds(SDL_GetPerformanceCounter()));
        if (exitCode < 0) {
            Pace(frameStart);
        }
    }
    driver.WhenShown(nullptr, nullptr);
    _drawer.reset();
    _background = false;
    return exitCode;
}

FrameDriver& SdlPlatform::DriverFor(Engine& engine) {
    if (!_driver || _engine != &engine) {
        _engine = &engine;
        _driver = std::make_unique<FrameDriver>(engine, static_cast<FramePresenter&>(*this));
        _background = false;
    }
    return *_driver;
}

void SdlPlatform::MakeDrawer() {
    _drawer = std::make_unique<SdlRenderer>(_renderer);
    _drawer->Pictures().SetRasterFolder(_rasters);
    // A software renderer draws into the window's own pixels, which stay from one frame to the
    // next: only what changed needs drawing again.
    SDL_RendererInfo info{};
    _drawer->AllowPartialRedraws(SDL_GetRendererInfo(_renderer, &info) == 0 &&
                                 (info.flags & SDL_RENDERER_SOFTWARE) != 0);
}

void SdlPlatform::Prepare(Log& log) {
    if (_renderer == nullptr) {
        return;
    }
    if (!_choiceLogged) {
        log.Write(_choice.LogLine());
        _choiceLogged = true;
    }
    if (!_drawer) {
        MakeDrawer();
    }
    _drawer->Texts().OpenFonts(log);
}

bool SdlPlatform::DrawFrame(Engine& engine, bool force) {
    return DriverFor(engine).Draw(force);
}

FrameSurface SdlPlatform::Surface() {
    if (!_drawer) {
        MakeDrawer();
    }
    if (!_background) {
        // A size nobody made ahead of time is made on the loading thread, never in a frame.
        _drawer->Pictures().SetBackground(
            [engine = _engine](std::function<void()> work, std::function<void()> done) {
                engine->Content().RunAsync(std::move(work), std::move(done));
            });
        _background = true;
    }
    SDL_GetRendererOutputSize(_renderer, &_outputWidth, &_outputHeight);
    return {_outputWidth, _outputHeight, _drawer->Pictures().Generation()};
}

void SdlPlatform::Present(const DrawList& list, bool whole) {
    // A frame that looks as the last one leaves the window's pixels as they are.
    if (_drawer->Draw(list, Letterbox(_outputWidth, _outputHeight), _engine->Content(),
                      _engine->Logger(), whole)) {
        SDL_RenderPresent(_renderer);
    }
}

void SdlPlatform::ToggleFullscreen() {
    const Uint32 flags = SDL_GetWindowFlags(_window);
    const bool full = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

double SdlPlatform::FramePeriod() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return 1.0 / static_cast<double>(mode.refresh_rate);
    }
    return DefaultFramePeriod;
}

void SdlPlatform::Pace(Uint64 frameStart) const {
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    const double period = FramePeriod();
    if (spent < period) {
        SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
    }
}

}  // namespace engine
