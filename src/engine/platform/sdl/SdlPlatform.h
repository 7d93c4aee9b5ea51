#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/FrameDriver.h"
#include "engine/platform/FramePresenter.h"
#include "engine/platform/RendererChoice.h"
#include "engine/platform/sdl/OffscreenCanvas.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlLibraries.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace engine {

class Engine;
class Log;

// How the desktop loop runs.
struct SdlRunOptions {
    bool reportStartup = false;            // print "startup: N ms" once, then return 0
    std::function<bool()> startupReached;  // true once the frame to report is on screen
    std::chrono::steady_clock::time_point processStart;
    // Runs once, right after that frame, when the loop goes on: slow set-up that need not delay
    // the first picture (opening the sound device) goes here.
    std::function<void()> afterStartup;
};

// The desktop: a resizable window showing the letterboxed design canvas, mouse and touch input,
// F11 for full screen, focus changes, and the frame loop timed by the performance counter. The
// frames' rules are the FrameDriver's; the window presents them and paces the loop.
class SdlPlatform : private FramePresenter {
  public:
    // The window of a display that does not say its size (and of the offscreen driver).
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;
    ~SdlPlatform() override;

    // The renderer the window must use whatever the machine has (before Open); by default the
    // accelerated one unless it only emulates a GPU on the processor (RendererChoice).
    void ForceRenderer(std::optional<RendererChoice::Kind> kind) { _forced = kind; }
    // Opens the window; false and a one-line reason in `error` when there is no display.
    bool Open(std::string& error);
    // The renderer Open chose, and why.
    const RendererChoice& Renderer() const { return _choice; }
    // Runs frames until the window closes; returns the process exit code.
    int Run(Engine& engine, const SdlRunOptions& options);
    // Draws and presents the current state, unless it would show the same picture as the frame
    // on screen (`force` draws anyway); true when it drew. Run calls it once per frame.
    bool DrawFrame(Engine& engine, bool force = false);
    // Gets drawing ready before the first frame (the fonts), while other start-up work runs; logs
    // the renderer chosen, once.
    void Prepare(Log& log);
    // Where pictures rasterised ahead of time are looked for.
    void SetRasterFolder(std::filesystem::path folder) { _rasters = std::move(folder); }
    // Frames drawn and presented so far.
    long long DrawnFrames() const { return _driver ? _driver->Presented() : 0; }

    // The drawer of the window's frames, once the first frame made it; for tests.
    const SdlRenderer* Drawer() const { return _drawer.get(); }

  private:
    // The driver of `engine`'s frames on this window, made at its first use.
    FrameDriver& DriverFor(Engine& engine);
    // Makes the hidden window at the size and place Open worked out.
    bool MakeWindow(std::string& error);
    // Tries the accelerated renderer, noting in `facts` what it is.
    void OpenAccelerated(RendererChoice::Facts& facts);
    FrameSurface Surface() override;
    void Present(const DrawList& list, bool whole) override;
    double MakeReady(const DrawList& list, double seconds) override;
    void MakeDrawer();
    void ToggleFullscreen();
    // Waits out the rest of the display's frame, whether or not presenting waited for it, so
    // the loop never spins.
    void Pace(Uint64 frameStart) const;
    double FramePeriod() const;

    SdlLibraries _libraries;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    int _windowX = 0;
    int _windowY = 0;
    int _windowWidth = DefaultWidth;
    int _windowHeight = DefaultHeight;
    std::optional<RendererChoice::Kind> _forced;
    RendererChoice _choice;
    bool _choiceLogged = false;
    SdlInput _input;
    std::unique_ptr<SdlRenderer> _drawer;
    Engine* _engine = nullptr;  // the engine whose frames the driver runs
    std::unique_ptr<FrameDriver> _driver;
    int _outputWidth = 0;  // the renderer's output, as Surface last found it
    int _outputHeight = 0;
    std::filesystem::path _rasters;
    bool _background = false;  // the drawer rasterises on the engine's loading thread
};

}  // namespace engine
