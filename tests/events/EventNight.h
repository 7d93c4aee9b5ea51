/*
 * Builds a complete night scene in memory for event tests and offers shortcuts to drive and read
 * it. The constructor starts an engine on a prepared save, registers the components, writes the
 * test's settings into a JSON layout and builds that. Open then starts the scene and the day, and
 * from there a test runs the engine and reads probes, wallet, director and log. Whatever
 * BuildLayout reports is kept in `problems` for the test to check.
 */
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
#include "events/EventProbe.h"
#include "events/GameEventer.h"
#include "night/GamePlayController.h"
#include "room/EntryPoint.h"
#include "save/DataExtentions.h"
#include "save/SaveLoad.h"
#include "scenes/GameScenes.h"

// A night at the door with its event director, on the game's own content: the scene root, the
// session controller (guests hop in 1 s, rewarded 5, forfeit 3), the wallet, the timer, the
// subtitles, a win panel, the director with the authored `events`, and the probes FirstStart,
// FirstEnd, SecondStart and SecondEnd for the events' lists to call. `extra` adds objects under
// the root (an event's own objects).
class EventNight {
  public:
    // The events and extra fields are JSON text and must each hold an array. The days field sets
    // both the length of the run and the number of hosts made for it.
    struct Setup {
        std::string events = "[]";  // the director's _events
        std::string extra = "[]";   // more children of the root
        int night = 0;              // the saved night index the scene starts from
        int gold = 0;
        int days = 2;  // nights of the run
        float sessionTime = 60.0f;
        std::vector<std::string> guests = {"guests/girl.json", "guests/dancer.json"};
    };

    // Options is static because it runs before the members exist. Components are registered ahead
    // of BuildLayout, since the layout names them by type.
    explicit EventNight(const Setup& setup) : e(Options(setup)) {
        GameScenes::Register(e, GameOptions{});
        e.Components().Register<EventProbe>("EventProbe");
        e.Scenes().Persistent().CreateObject("Initer").AddComponent<Initer>();
        auto layout = engine::Json::parse(R"({
      "objects": [{"name": "Root", "components": [{"type": "EntryPoint", "Refs": {
          "GamePlayController": "@Controller", "Wallet": "@Wallet", "Timer": "@Timer",
          "Subtitles": "@Line", "EntryButton": "@LetIn", "EndButton": "@SendAway",
          "WinPanel": "@WinPanel"}}],
        "children": [
          {"name": "Window"},
          {"name": "LetIn", "rect": {"position": [200, 800], "size": [300, 150]}, "image": {},
           "button": {}},
          {"name": "SendAway", "rect": {"position": [-200, 800], "size": [300, 150]},
           "image": {}, "button": {}},
          {"name": "Start", "rect": {"position": [-400, 0]}},
          {"name": "Center", "rect": {"position": [0, 0]}},
          {"name": "End", "rect": {"position": [400, 0]}},
          {"name": "Guest", "image": {"raycast": false}, "components": [
              {"type": "GuestMB", "View": "@.", "Duration": 1}]},
          {"name": "Host", "image": {"raycast": false}, "components": [
              {"type": "GuestMB", "View": "@.", "Duration": 1}]},
          {"name": "Calendar", "text": {}},
          {"name": "Line", "text": {}, "image": {"raycast": false}, "components": [
              {"type": "Subtitles", "Text": "@.", "BG": "@.", "Duration": 0.5}]},
          {"name": "Wallet", "text": {}, "components": [{"type": "WalletMB", "Text": "@."}]},
          {"name": "Timer", "text": {}, "components": [{"type": "TimerMB", "Text": "@."}]},
          {"name": "WinPanel", "active": false, "components": [
              {"type": "WinPanel", "Button": "@Again", "MenuButton": "@Menu"},
              {"type": "EventProbe"}],
           "children": [{"name": "Again", "image": {}, "button": {}},
                        {"name": "Menu", "image": {}, "button": {}}]},
          {"name": "FirstStart", "components": [{"type": "EventProbe"}]},
          {"name": "FirstEnd", "components": [{"type": "EventProbe"}]},
          {"name": "SecondStart", "components": [{"type": "EventProbe"}]},
          {"name": "SecondEnd", "components": [{"type": "EventProbe"}]},
          {"name": "Director", "components": [{"type": "GameEventer",
            "_gamePlayController": "@../Controller"}]},
          {"name": "Controller", "components": [{"type": "GamePlayController",
            "_settings": {"Reward": 5, "Forfeit": 3, "ChanceTreat": 0},
            "_refs": {"Window": "@../Window", "GuestPref": "Guest", "StartPoint": "@../Start",
                      "EndPoint": "@../End", "CenterPoint": "@../Center",
                      "CurrentGuest": "@../Guest", "Character": "@../Host",
                      "CalendarText": "@../Calendar", "GameEventer": "@../Director"}}]}]}],
      "templates": [{"name": "Guest", "components": [{"type": "GuestMB"}]}]})");
        engine::Json& children = layout["objects"][0]["children"];
        // Found by position: Director is the second to last child and Controller the last, so the
        // layout must keep them there.
        engine::Json& director = children[children.size() - 2]["components"][0];
        director["_events"] = engine::Json::parse(setup.events);
        engine::Json& controller = children.back()["components"][0];
        controller["_settings"]["DaysSession"] = setup.days;
        controller["_settings"]["SessionTime"] = setup.sessionTime;
        controller["_guestRefs"] = setup.guests;
        engine::Json characters = engine::Json::array();
        // One host per night of the run, each without monologues.
        for (int i = 0; i < setup.days; ++i) {
            characters.push_back({{"Sprite", "pictures/characters/host.svg"},
                                  {"Monologues", engine::Json::array()}});
        }
        controller["_characterCFGs"] = characters;
        for (const engine::Json& child : engine::Json::parse(setup.extra)) {
            // Goes in before Director and Controller, so those two stay last. Inserting can move
            // the array's elements, which leaves the references `director` and `controller`
            // unusable from here on; their settings therefore have to be written above.
            children.insert(children.end() - 2, child);
        }
        // The layout is moved away here, so the references into it must not be used afterwards.
        problems = BuildLayout(e, std::make_shared<const engine::Json>(std::move(layout)),
                               "scenes/test.json");
    }

    // The saved run: the tutorial passed, the given night and money.
    static engine::EngineOptions Options(const Setup& setup) {
        engine::EngineOptions options = QuietOptions(PARTYDOOR_SOURCE_DIR "/content");
        Progress stored;
        stored.Tutor.IsPassed = true;
        stored.Session.CurrentNight = setup.night;
        stored.Session.Gold = setup.gold;
        // The save is captured as JSON by value, because `stored` is gone once Options returns and
        // the engine calls this later. Each call makes a new store that already holds the save
        // under SaveLoad::Key.
        options.makePreferences = [json = DataExtentions::ToJson(stored)](engine::Log&) {
            auto store = std::make_unique<engine::MemoryPreferenceStore>();
            store->Write(SaveLoad::Key, json);
            return store;
        };
        return options;
    }

    // The scene starts (in the shop) and the night runs at once, its first guest at the door.
    void Open() {
        // One frame lets the scene start before the day is restarted.
        e.Frame(0.1f);
        Controller().RestartDay();
        // A guest takes 1 s to hop in; 1.1 s leaves a frame to spare.
        e.Run(1.1f, 0.1f);
    }

    GamePlayController& Controller() {
        // The cast is unchecked: Refs.GamePlayController must really hold a GamePlayController, as
        // the layout's Controller object does.
        return static_cast<GamePlayController&>(*EntryPoint::Instance()->Refs.GamePlayController);
    }
    GameEventer& Director() { return *Find("Director").GetComponent<GameEventer>(); }
    WalletMB& Wallet() { return *EntryPoint::Instance()->Refs.Wallet; }
    // The name must belong to an object with an EventProbe, such as the four probes or WinPanel,
    // which carries one too.
    int Hits(const char* probe) { return Find(probe).GetComponent<EventProbe>()->hits; }
    // The result is dereferenced at once, so the path must name an object that exists.
    engine::SceneObject& Find(const char* path) { return *e.Scenes().Persistent().Find(path); }
    // Log lines that are exactly `line`.
    int Logged(const std::string& line) {
        // Counts only among the lines that Recent still returns.
        int count = 0;
        for (const std::string& recent : e.Logger().Recent()) {
            count += recent == line ? 1 : 0;
        }
        return count;
    }

    engine::Engine e;
    std::vector<std::string> problems;
};
