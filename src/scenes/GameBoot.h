#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/SimulatedAds.h"
#include "engine/Engine.h"
#include "scenes/GameScenes.h"

// How the game is put together on one platform: what the desktop, the page, the build's tools and
// the tests boot differently.
struct BootOptions {
    // The engine's options; the advertising provider among them is the boot's (below).
    engine::EngineOptions engine;
    // How the simulated advertisements behave; no provider when empty.
    std::optional<SimulatedAds::Mode> ads;
    GameOptions game;
};

// The one start-up of the game, for every program that runs it: builds the engine with our own
// advertising provider, registers the game's component types, checks the content and opens the
// start scene. What a platform adds (a sound output, files served elsewhere) goes between
// building and opening.
class GameBoot {
  public:
    // Builds the engine and registers every component type that layouts may name.
    explicit GameBoot(BootOptions options);
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;
    ~GameBoot();

    engine::Engine& Engine() { return *_engine; }
    // Reads and checks every content file; one line per problem, naming file and field. With a
    // measure of the game's font, every text is fitted to its label too.
    ContentReport CheckContent(const engine::TextMeasure* measure = nullptr) const;
    // Opens the start scene at once; false, with the line to show in `error`, when it cannot.
    bool OpenStart(std::string& error);

  private:
    std::unique_ptr<engine::Engine> _engine;
};
