/*
 * Feeds one hand-written layout with contradictory event settings to the layout loader's check and
 * compares the report with the expected text, word for word and in order. An engine supplies the
 * content folder and the component registry, and the layout itself is a JSON literal in the test.
 * Nothing is shown or played: no frame runs, so the messages come from the authored data alone.
 * The check sorts its findings into two lists, problems and warnings, and the test pins down both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/scene/LayoutLoader.h"
#include "scenes/GameScenes.h"

namespace {

// What the content check says of events authored so that they cannot work: one line each,
// naming the file, the object, the component and the field.
TEST(EventsCheck, ContradictoryEventsGiveOneLineEach) {
    // The content root is a fixture folder, so paths such as guests/event_broken.json in the
    // layout and in the expected messages are relative to it.
    engine::Engine e(QuietOptions(PARTYDOOR_SOURCE_DIR "/tests/fixtures/content/events"));
    // Registration comes before the check because the layout names its components by type, and the
    // loader is handed the engine's component registry to resolve them.
    GameScenes::Register(e, GameOptions{});
    // Some values are deliberately right, to set off the wrong ones: in Pick, "Bloger" passes
    // while "Star" is reported as Types[1], and "@." works as Button because Pick has a button,
    // while the same reference fails in Empty. DaysSession is 3, so of the nights 0, 2, 2 and 4
    // only the first 2 draws no message.
    const auto layout = std::make_shared<const engine::Json>(engine::Json::parse(R"({"objects": [
      {"name": "Controller", "image": {}, "text": {}, "components": [
        {"type": "GuestMB", "View": "@."},
        {"type": "GamePlayController", "_settings": {"DaysSession": 3}, "_characterCFGs": [
          {"Sprite": "pictures/none.svg", "Monologues": []},
          {"Sprite": "pictures/none.svg", "Monologues": []},
          {"Sprite": "pictures/none.svg", "Monologues": []}],
         "_refs": {"Window": "@.", "GuestPref": "Guest", "StartPoint": "@.", "EndPoint": "@.",
                   "CenterPoint": "@.", "Character": "@.", "CalendarText": "@."}}]},
      {"name": "Director", "components": [{"type": "GameEventer",
        "_gamePlayController": "@/Controller", "_events": [
          {"Day": 0, "Character": {"Sprite": "pictures/none.svg", "Monologues": []}},
          {"Day": 2, "Character": {"Sprite": "pictures/none.svg", "Monologues": []}},
          {"Day": 2, "Character": {"Sprite": "pictures/none.svg", "Monologues": []}},
          {"Day": 4, "Character": {"Sprite": "pictures/none.svg", "Monologues": []}}]}]},
      {"name": "Pick", "components": [{"type": "EventSelectTheRight", "Types": ["Bloger", "Star"],
        "MinIndex": 3, "MaxIndex": 3, "GuestCFG": "guests/event_broken.json",
        "AwardView": "@.", "Image": "@.", "Button": "@."}], "image": {}, "button": {}},
      {"name": "Empty", "components": [{"type": "EventSelectTheRight", "Types": [],
        "GuestCFG": "guests/none.json", "AwardView": "@.", "Image": "@.", "Button": "@."}],
       "image": {}},
      {"name": "Creep", "components": [{"type": "Screamer", "_rect": "@Frame",
        "_character": "@Creeper", "_rectCharacter": "@Creeper", "_minDelay": 3, "_maxDelay": 1,
        "_minDurationToCenter": -1, "_screamObj": "@."}],
       "children": [{"name": "Frame"}, {"name": "Creeper", "image": {}, "button": {}}]},
      {"name": "Scream", "components": [{"type": "ScreamShow", "Scare": "@.",
        "Sound": "../scream.ogg", "Duration": -1}]}],
      "templates": [{"name": "Guest", "image": {}, "components": [
        {"type": "GuestMB", "View": "@."}]}]})"));
    std::vector<std::string> problems, warnings;

    // The path labels the layout in messages; the data checked is the literal passed to Check.
    engine::LayoutLoader(e.Content(), e.Components(), "scenes/gameplay.json")
        .Check(layout, problems, warnings);

    // Prefix for findings in the layout. Those inside a guest's own file start with that file's
    // path instead.
    const std::string at = "scenes/gameplay.json: ";
    // Vector equality makes the order count. Bad kinds, guests and references come first, for Pick
    // and then Empty; the contradictions between otherwise readable values follow, in the layout's
    // object order from Director to Scream. Reordering objects above therefore means reordering
    // these lines.
    EXPECT_EQ(
        problems,
        (std::vector<std::string>{
            at + "Pick.EventSelectTheRight.Types[1]: unknown guest kind \"Star\"",
            "guests/event_broken.json: ViewGuest: unknown picture pictures/missing.svg",
            "guests/event_broken.json: Type: unknown guest kind \"Star\"",
            at + "Empty.EventSelectTheRight.GuestCFG: unknown guest guests/none.json",
            at + "Empty.EventSelectTheRight.Button: expected a reference to a button, @. has none",
            at + "Director.GameEventer: _events[0].Day: 0 is no night: nights are counted from 1, "
                 "so the event would never run",
            at + "Director.GameEventer: _events[2].Day: night 2 already has the event _events[1]; "
                 "only the first of a night runs",
            at +
                "Director.GameEventer: _events[3].Day: night 4 is past the run's last night, 3, so "
                "the event would never run",
            at + "Pick.EventSelectTheRight: MaxIndex: 3 is not above MinIndex 3, so the guest's "
                 "queue position is no draw at all",
            at + "Empty.EventSelectTheRight: Types: no guest kind is given, so every pick would be "
                 "wrong",
            at + "Creep.Screamer: _rectCharacter: Creep/Creeper is not a child of the frame "
                 "Creep/Frame, so turning the frame would not turn its approach",
            at + "Creep.Screamer: _minDurationToCenter: -1 s is negative",
            at + "Creep.Screamer: _maxDelay: 1 s is below _minDelay, 3 s",
            at + "Scream.ScreamShow: Duration: a scare cannot last a negative time",
            at + "Scream.ScreamShow: Sound: ../scream.ogg is not a reference inside the content "
                 "folder",
        }));
    // The event's own guest is checked like every listed guest, for languages too.
    EXPECT_EQ(warnings, std::vector<std::string>{
                            "guests/event_broken.json: missing translations: Titles (ru, de, es, "
                            "tr), Names (ru, de, es, tr), Purposes (ru, de, es, tr), Places (ru, "
                            "de, es, tr), Monologues (ru, de, es, tr)"});
}

}  // namespace
