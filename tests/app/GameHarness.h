#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/RecordingHost.h"
#include "engine/io/MemoryPreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "scenes/GameBoot.h"

// Boots the real game on the repo's content with an in-memory preference store (or the one given)
// and a recording host, and drives it the way a finger would.
class GameHarness {
  public:
    using MakePreferences = std::function<std::unique_ptr<engine::PreferenceStore>(engine::Log&)>;

    explicit GameHarness(std::vector<std::string> deviceLanguages = {"en"},
                         std::map<std::string, std::string> stored = {})
        : GameHarness(std::move(deviceLanguages), InMemory(std::move(stored))) {}
    GameHarness(std::vector<std::string> deviceLanguages, MakePreferences makePreferences) {
        host.languages = std::move(deviceLanguages);
        BootOptions options;
        options.engine.contentRoot = PARTYDOOR_SOURCE_DIR "/content";
        options.engine.host = &host;
        options.engine.logToStderr = getenv("PD_TEST_LOG") != nullptr;
        options.engine.makePreferences = std::move(makePreferences);
        _game = std::make_unique<GameBoot>(std::move(options));
        _engine = &_game->Engine();
        std::string error;
        _game->OpenStart(error);
    }

    engine::Engine& Engine() { return *_engine; }
    engine::MemoryPreferenceStore& Store() {
        return dynamic_cast<engine::MemoryPreferenceStore&>(_engine->Preferences());
    }
    std::string ActiveScene() const {
        const engine::Scene* scene = _engine->Scenes().Active();
        return scene == nullptr ? "" : scene->Name();
    }
    // Runs frames until the scene is active and has had its first frame (at most a few seconds).
    bool RunUntilScene(const std::string& scene) {
        for (int frame = 0; frame < 300; ++frame) {
            if (ActiveScene() == scene && !_engine->Scenes().IsLoading()) {
                _engine->Frame(1.0f / 60.0f);
                return true;
            }
            _engine->Frame(1.0f / 60.0f);
        }
        return false;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _engine->Frame(1.0f / 60.0f);
        }
    }
    // The first object of that name, or with "Parent/Child" the child at that path below it.
    engine::SceneObject* Find(const std::string& name) const {
        const std::size_t slash = name.find('/');
        for (engine::Scene* scene : _engine->Scenes().DrawOrder()) {
            engine::SceneObject* found = scene->Find(name.substr(0, slash));
            if (found != nullptr && slash != std::string::npos) {
                found = found->FindPath(name.substr(slash + 1));
            }
            if (found != nullptr) {
                return found;
            }
        }
        return nullptr;
    }
    bool Shown(const std::string& name) const {
        const engine::SceneObject* object = Find(name);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // A tap at the centre of the named object, through the same hit test as a finger.
    void Tap(const std::string& name) {
        engine::SceneObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        _engine->Pointer().Tap(object->GetRect().WorldCenter());
        _engine->Frame(1.0f / 60.0f);
    }

    engine::RecordingHost host;

  private:
    static MakePreferences InMemory(std::map<std::string, std::string> stored) {
        return [stored = std::move(stored)](engine::Log&) {
            auto store = std::make_unique<engine::MemoryPreferenceStore>();
            for (const auto& [key, value] : stored) {
                store->Write(key, value);
            }
            return store;
        };
    }

    std::unique_ptr<GameBoot> _game;
    engine::Engine* _engine = nullptr;
};
