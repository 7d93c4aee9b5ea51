#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BuildLayout.h"
#include "QuietOptions.h"
#include "app/Initer.h"
#include "engine/Engine.h"
#include "engine/io/MemoryPreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "night/GamePlayController.h"
#include "room/EntryPoint.h"
#include "save/DataExtentions.h"
#include "save/SaveLoad.h"
#include "scenes/GameScenes.h"

// The door of the night on the game's own content: the scene root, the session controller with
// its points and guest, the wallet, the timer and the subtitles, beside the services object.
class Door {
  public:
    // `stored`, when given, is the save the scene starts from.
    // With `treats`, every guest past the guided night asks for treats; without, none does.
    explicit Door(const Progress* stored = nullptr, bool treats = false) : e(Options(stored)) {
        GameScenes::Register(e, GameOptions{});
        e.Scenes().Persistent().CreateObject("Initer").AddComponent<Initer>();
        const auto layout = std::make_shared<const engine::Json>(engine::Json::parse(R"({
      "objects": [{"name": "Root", "components": [{"type": "EntryPoint", "Refs": {
          "GamePlayController": "@Controller", "Wallet": "@Wallet", "Timer": "@Timer",
          "Subtitles": "@Line", "EntryButton": "@LetIn"}}],
        "children": [
          {"name": "Window"},
          {"name": "LetIn", "rect": {"position": [0, 800], "size": [300, 150]}, "image": {},
           "button": {}},
          {"name": "Start", "rect": {"position": [-400, 0]}},
          {"name": "Center", "rect": {"position": [0, 0]}},
          {"name": "End", "rect": {"position": [400, 0]}},
          {"name": "Guest", "image": {}, "components": [
              {"type": "GuestMB", "View": "@.", "Duration": 1}]},
          {"name": "Host", "image": {}, "components": [
              {"type": "GuestMB", "View": "@.", "Duration": 1}]},
          {"name": "Calendar", "text": {}},
          {"name": "Line", "text": {}, "image": {}, "components": [{"type": "Subtitles", "Text": "@.", "BG": "@.",
                                                     "Duration": 0.5}]},
          {"name": "Wallet", "text": {}, "components": [{"type": "WalletMB", "Text": "@."}]},
          {"name": "Timer", "text": {}, "components": [{"type": "TimerMB", "Text": "@."}]},
          {"name": "Controller", "components": [{"type": "GamePlayController",
            "_settings": {"Reward": 5, "Forfeit": 3, "DaysSession": 1},
            "_characterCFGs": [{"Sprite": "pictures/characters/host.svg", "Monologues": []}],
            "_refs": {"Window": "@../Window", "GuestPref": "Guest", "StartPoint": "@../Start",
                      "EndPoint": "@../End", "CenterPoint": "@../Center",
                      "CurrentGuest": "@../Guest", "Character": "@../Host",
                      "CalendarText": "@../Calendar"},
            "_guestRefs": ["guests/girl.json", "guests/boy.json"]}]}]}],
      "templates": [{"name": "Guest", "components": [{"type": "GuestMB"}]}]})"));
        (*std::const_pointer_cast<engine::Json>(layout))["objects"][0]["children"]
            .back()["components"][0]["_settings"]["ChanceTreat"] = treats ? 100 : 0;
        problems = BuildLayout(e, layout, "scenes/test.json");
    }
    // Without a save given, one past the guided night: the scene starts in the shop.
    static engine::EngineOptions Options(const Progress* stored) {
        engine::EngineOptions options = QuietOptions(PARTYDOOR_SOURCE_DIR "/content");
        Progress passed;
        passed.Tutor.IsPassed = true;
        options.makePreferences =
            [json = DataExtentions::ToJson(stored != nullptr ? *stored : passed)](engine::Log&) {
                auto store = std::make_unique<engine::MemoryPreferenceStore>();
                store->Write(SaveLoad::Key, json);
                return store;
            };
        return options;
    }
    // The scene starts and the night runs at once (no night character), its first guest at the
    // door.
    void Open() {
        e.Frame(0.1f);
        Controller().RestartDay();
        e.Run(1.1f, 0.1f);
    }
    GamePlayController& Controller() {
        return static_cast<GamePlayController&>(*EntryPoint::Instance()->Refs.GamePlayController);
    }
    engine::SceneObject& Find(const char* name) { return *e.Scenes().Persistent().Find(name); }

    engine::Engine e;
    std::vector<std::string> problems;
};
