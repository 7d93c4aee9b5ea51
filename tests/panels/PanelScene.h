/*
 * Gives panel tests one running engine with a small scene built from JSON text, so a test writes
 * only the references and objects it cares about. The constructor prepares the engine options,
 * adds the services and the scene loader, builds the layout and runs one frame, in that order.
 * After that a test drives the scene through the accessors and reads the counts of saves and
 * advertisements. Layout faults are kept in problems and raise nothing, so a test has to look at
 * them itself.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BuildLayout.h"
#include "QuietOptions.h"
#include "ads/AdController.h"
#include "ads/ScriptedAdMediation.h"
#include "ads/ServicesWithAds.h"
#include "app/Initer.h"
#include "engine/Engine.h"
#include "engine/io/MemoryPreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "night/GamePlayController.h"
#include "panels/SceneLoader.h"
#include "room/EntryPoint.h"
#include "save/DataExtentions.h"
#include "save/SaveLoad.h"
#include "scenes/GameScenes.h"

// A scene root with its session controller, wallet and timer, plus the panel objects and scene
// references a test names, beside the services object with a scripted ad provider and a scene
// loader. The scene starts from `stored`; interstitials are not held back.
class PanelScene {
  public:
    // `refs`: extra entries of the root's `Refs` (",\"WinPanel\": \"@Win\""); `children`: extra
    // objects under the root ("{...}, {...}").
    PanelScene(const std::string& refs, const std::string& children,
               const Progress& stored = Progress{})
        : e(Options(stored)) {
        GameScenes::Register(e, GameOptions{});
        Initer& initer = AddServicesWithAds(e, "Initer");
        initer.AdController()->interstitialTime = 0;
        SceneLoader& loader = initer.Object().AddComponent<SceneLoader>();
        loader._menu = "scenes/menu.json";
        loader._gameplay = "scenes/gameplay.json";
        loader._empty = "scenes/empty.json";
        initer._sceneLoader = &loader;
        saves = initer.SaveLoad().OnGameSaved.Connect([this] { ++saved; });
        // Both pieces are pasted into the JSON as they are. refs lands right after the Timer
        // entry, so it is either empty or begins with a comma. children follows a comma, so an
        // empty one would leave a trailing comma, which strict JSON rejects.
        const std::string layout = R"({"objects": [{"name": "Root", "components": [
            {"type": "EntryPoint", "Refs": {"GamePlayController": "@Controller",
                                            "Wallet": "@Wallet", "Timer": "@Timer")" +
                                   refs + R"(}}],
          "children": [
            {"name": "Controller", "components": [{"type": "GamePlayController"}]},
            {"name": "Wallet", "text": {}, "components": [{"type": "WalletMB", "Text": "@."}]},
            {"name": "Timer", "text": {}, "components": [{"type": "TimerMB", "Text": "@."}]},
            )" + children + R"(]}]})";
        problems =
            BuildLayout(e, std::make_shared<const engine::Json>(engine::Json::parse(layout)));
        e.Frame(0.01f);  // the scene starts: the night and the money come from the save
    }

    engine::EngineOptions Options(const Progress& stored) {
        engine::EngineOptions options = QuietOptions(PARTYDOOR_SOURCE_DIR "/content");
        // The record becomes text here and the lambda owns that text, so the factory does not need
        // the caller's stored to be alive when it runs.
        options.makePreferences = [json = DataExtentions::ToJson(stored)](engine::Log&) {
            auto store = std::make_unique<engine::MemoryPreferenceStore>();
            store->Write(SaveLoad::Key, json);
            return store;
        };
        return WithScriptedAds(options, provider);
    }

    EntryPoint& Root() { return *EntryPoint::Instance(); }
    GamePlayController& Controller() {
        // The cast is unchecked; it holds because the layout puts a GamePlayController on the
        // object that @Controller names.
        return static_cast<GamePlayController&>(*Root().Refs.GamePlayController);
    }
    WalletMB& Wallet() { return *Root().Refs.Wallet; }
    // The result is dereferenced without a check, so the name must be that of an existing object.
    engine::SceneObject& Find(const char* name) { return *e.Scenes().Persistent().Find(name); }
    std::string TextOf(const char* name) {
        return Find(name).GetComponent<engine::TextLabel>()->Text();
    }
    template <class T>
    T& Panel(const char* name) {
        return *Find(name).GetComponent<T>();
    }
    float TimeScale() { return e.Time().TimeScale(); }
    int Interstitials() const { return Count(engine::AdMediation::Interstitial); }
    int Rewarded() const { return Count(engine::AdMediation::Rewarded); }
    int Count(int type) const {
        int n = 0;
        for (int shown : provider->shown) {
            n += shown == type ? 1 : 0;
        }
        return n;
    }

    // Declared before e because Options() passes it on while e is being initialised. Placed after
    // e, its nullptr initialiser would run later and overwrite the pointer.
    ScriptedAdMediation* provider = nullptr;
    engine::Engine e;
    // Declared after e, so it is destroyed before the engine.
    engine::Connection saves;
    int saved = 0;
    std::vector<std::string> problems;
};
