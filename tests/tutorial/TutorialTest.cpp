#include "tutorial/Tutorial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildLayout.h"
#include "QuietOptions.h"
#include "app/Initer.h"
#include "engine/Engine.h"
#include "engine/scene/LayoutLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "night/GamePlayController.h"
#include "room/EntryPoint.h"
#include "save/SaveLoad.h"
#include "scenes/GameScenes.h"

namespace {

// Both characters' records, as every tutorial here authors them.
constexpr const char* Characters = R"(
  "TutorCharacter": {"Sprite": "pictures/characters/host.svg",
                     "Monologues": [{"Translations": [{"language": "en", "text": "Welcome"}]}]},
  "EndCharacter": {"Sprite": "pictures/characters/host.svg",
                   "Monologues": [{"Translations": [{"language": "en", "text": "Well done"}]}]})";

// The gameplay layout around a tutorial whose own fields (steps, guests, delay) are `fields`: the
// scene root with its session controller, the door's points and character, three buttons A, B,
// C and two hidden hints H1 and H2.
std::shared_ptr<const engine::Json> Layout(const std::string& fields) {
    return std::make_shared<const engine::Json>(engine::Json::parse(R"({
      "objects": [{"name": "Root", "components": [{"type": "EntryPoint", "Refs": {
          "GamePlayController": "@Controller", "Wallet": "@Wallet", "Timer": "@Timer"}}],
        "children": [
          {"name": "Window"}, {"name": "Start"}, {"name": "Center"}, {"name": "End"},
          {"name": "Character", "image": {}, "components": [{"type": "GuestMB", "View": "@."}]},
          {"name": "Calendar", "text": {}},
          {"name": "Wallet", "text": {}, "components": [{"type": "WalletMB", "Text": "@."}]},
          {"name": "Timer", "text": {}, "components": [{"type": "TimerMB", "Text": "@."}]},
          {"name": "Controller", "components": [{"type": "GamePlayController",
            "_settings": {"DaysSession": 1},
            "_characterCFGs": [{"Sprite": "pictures/characters/night_1.svg", "Monologues": []}],
            "_refs": {"Window": "@../Window", "GuestPref": "Guest", "StartPoint": "@../Start",
                      "EndPoint": "@../End", "CenterPoint": "@../Center",
                      "CurrentGuest": "@../Character", "Character": "@../Character",
                      "CalendarText": "@../Calendar", "Tutor": "@../Tutor"}}]},
          {"name": "A", "button": {}}, {"name": "B", "button": {}}, {"name": "C", "button": {}},
          {"name": "H1", "active": false}, {"name": "H2", "active": false},
          {"name": "Tutor", "components": [{"type": "Tutorial", )" + std::string(Characters) +
                                                                    fields + R"(}]}]}],
      "templates": [{"name": "Guest", "image": {},
                     "components": [{"type": "GuestMB", "View": "@."}]}]})"));
}

// A tutorial in the gameplay scene beside the services object, whose saves it counts.
class TutorialScene {
  public:
    explicit TutorialScene(const std::string& fields)
        : e(QuietOptions(PARTYDOOR_SOURCE_DIR "/content")) {
        GameScenes::Register(e, GameOptions{});
        Initer& services = e.Scenes().Persistent().CreateObject("Initer").AddComponent<Initer>();
        saves = services.SaveLoad().OnGameSaved.Connect([this] { ++saved; });
        problems = BuildLayout(e, Layout(fields), "scenes/test.json");
        tutorial = Find("Tutor").GetComponent<Tutorial>();
        e.Frame(0.01f);  // the scene starts
    }

    engine::SceneObject& Find(const char* name) { return *e.Scenes().Persistent().Find(name); }
    engine::Button& Button(const char* name) { return *Find(name).GetComponent<engine::Button>(); }
    bool Shown(const char* name) { return Find(name).ActiveSelf(); }
    // Whether each of A, B and C takes clicks, as "A B C" with "-" for a disabled one.
    std::string Enabled() {
        std::string out;
        for (const char* name : {"A", "B", "C"}) {
            out += (out.empty() ? "" : " ") + std::string(Button(name).Enabled() ? name : "-");
        }
        return out;
    }
    void Play(float seconds) { e.Run(seconds, 0.05f); }

    engine::Engine e;
    std::vector<std::string> problems;
    Tutorial* tutorial = nullptr;
    int saved = 0;
    engine::Connection saves;
};

// Three steps: A or B ends the first, C the second and the third, which shows no hints.
constexpr const char* ThreeSteps = R"(, "Iterations": [
    {"Buttons": ["@../A", "@../B"], "TutorObjects": ["@../H1"]},
    {"Buttons": ["@../C"], "TutorObjects": ["@../H2"], "Delay": 1},
    {"Buttons": ["@../C"]}])";

// A step is shown `Delay` after it starts, ends with the first of its buttons pressed, and the
// next one starts the ended step's own delay later; while a step with hints is shown only its
// own button is enabled, and after the last step every button is enabled and the pass is saved.
TEST(Tutorial, StepsAreShownAfterTheDelayAndEndedByTheirButtonsUntilThePassIsSaved) {
    TutorialScene scene(ThreeSteps);
    ASSERT_EQ(scene.problems, std::vector<std::string>{});
    Tutorial& tutorial = *scene.tutorial;

    tutorial.Init();
    scene.Play(0.45f);
    const bool shownEarly = scene.Shown("H1");
    scene.Play(0.1f);
    EXPECT_FALSE(shownEarly);
    EXPECT_TRUE(scene.Shown("H1"));
    EXPECT_EQ(scene.Enabled(), "A B -");  // B is no step's first button

    scene.Button("B").Click();
    scene.Button("A").Click();  // the step has ended: nothing more
    EXPECT_FALSE(scene.Shown("H1"));
    EXPECT_EQ(tutorial.Index(), 1);
    scene.Play(0.45f);  // the first step's delay is 0, the tutorial's 0.5
    EXPECT_FALSE(scene.Shown("H2"));
    scene.Play(0.1f);
    EXPECT_TRUE(scene.Shown("H2"));
    EXPECT_EQ(scene.Enabled(), "- B C");
    scene.Button("A").Click();  // disabled, and not this step's
    EXPECT_EQ(tutorial.Index(), 1);

    scene.Button("C").Click();
    scene.Play(1.55f);                    // the second step's delay, then the tutorial's
    EXPECT_EQ(scene.Enabled(), "- B C");  // a step without hints leaves the buttons as they were
    EXPECT_EQ(scene.saved, 0);
    scene.Button("C").Click();

    EXPECT_EQ(scene.Enabled(), "A B C");
    EXPECT_EQ(tutorial.Index(), 3);
    EXPECT_FALSE(tutorial.Enabled());
    EXPECT_TRUE(EntryPoint::Instance()->Progress()->Tutor.IsPassed);
    EXPECT_EQ(scene.saved, 1);
    EXPECT_TRUE(EntryPoint::Instance()->SaveLoad()->LoadProgress()->Tutor.IsPassed);
    tutorial.Init();  // finished: nothing starts again
    scene.Play(1.0f);
    EXPECT_EQ(scene.saved, 1);
}

// The automatic end of a step, and the waits that belong to the step that started them: a step
// ended by its button cancels its automatic end, and a step that ends before it is shown is never
// shown, nor is the next one shown early.
TEST(Tutorial, EachWaitActsOnlyOnTheStepThatStartedIt) {
    struct Case {
        const char* what;
        const char* steps;
        float pressAt;  // C, the first step's button; below 0, not pressed
        float until;
        int index;    // at `until`
        bool h1Ever;  // whether H1 was ever shown
        bool h2;      // at `until`
    };
    const Case cases[] = {
        {"the step ends by itself", R"(, "Iterations": [
            {"Buttons": ["@../C"], "TutorObjects": ["@../H1"], "DelayNotButton": 2},
            {"Buttons": ["@../A"], "TutorObjects": ["@../H2"]}])",
         -1.0f, 2.6f, 1, true, true},
        {"a button cancels the automatic end", R"(, "Iterations": [
            {"Buttons": ["@../C"], "TutorObjects": ["@../H1"], "DelayNotButton": 3},
            {"Buttons": ["@../A"], "TutorObjects": ["@../H2"]}])",
         0.6f, 3.5f, 1, true, true},
        {"an end before the showing", R"(, "Iterations": [
            {"Buttons": ["@../C"], "TutorObjects": ["@../H1"], "DelayNotButton": 0.2, "Delay": 1},
            {"Buttons": ["@../A"], "TutorObjects": ["@../H2"]}])",
         -1.0f, 1.0f, 1, false, false},
    };
    for (const Case& c : cases) {
        TutorialScene scene(c.steps);
        ASSERT_EQ(scene.problems, std::vector<std::string>{}) << c.what;
        bool h1Ever = false;
        bool pressed = false;

        scene.tutorial->Init();
        for (float t = 0.0f; t < c.until; t += 0.05f) {
            if (!pressed && c.pressAt >= 0.0f && t >= c.pressAt) {
                scene.Button("C").Click();
                pressed = true;
            }
            scene.Play(0.05f);
            h1Ever = h1Ever || scene.Shown("H1");
        }

        EXPECT_EQ(scene.tutorial->Index(), c.index) << c.what;
        EXPECT_EQ(h1Ever, c.h1Ever) << c.what;
        EXPECT_EQ(scene.Shown("H2"), c.h2) << c.what;
        EXPECT_FALSE(scene.Shown("H1")) << c.what;
    }
}

// The second step of "an end before the showing" still comes whole, in its own time, and its
// button then works.
TEST(Tutorial, AStepThatFollowsAnEarlyEndIsShownInItsOwnTime) {
    TutorialScene scene(R"(, "Iterations": [
        {"Buttons": ["@../C"], "TutorObjects": ["@../H1"], "DelayNotButton": 0.2, "Delay": 1},
        {"Buttons": ["@../A"], "TutorObjects": ["@../H2"]}])");

    scene.tutorial->Init();
    scene.Play(1.0f);
    scene.Button("A").Click();  // not listened to before the step is shown
    const int before = scene.tutorial->Index();
    scene.Play(0.8f);  // 0.2 + 1 + 0.5
    const bool shown = scene.Shown("H2");
    scene.Button("A").Click();

    EXPECT_EQ(before, 1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(scene.tutorial->Index(), 2);
    EXPECT_TRUE(EntryPoint::Instance()->Progress()->Tutor.IsPassed);
}

// Hidden or disabled, the tutorial drops its pending automatic end; destroyed, neither its waits
// nor its buttons reach it.
TEST(Tutorial, DisablingOrDestroyingItStopsWhatIsPending) {
    const std::string steps = R"(, "Iterations": [
        {"Buttons": ["@../C"], "TutorObjects": ["@../H1"], "DelayNotButton": 1},
        {"Buttons": ["@../A"], "TutorObjects": ["@../H2"]}])";
    {
        TutorialScene hidden(steps);
        hidden.tutorial->Init();
        hidden.Play(0.6f);

        hidden.Find("Tutor").SetActive(false);
        hidden.Play(1.0f);

        EXPECT_EQ(hidden.tutorial->Index(), 0);
        EXPECT_TRUE(hidden.Shown("H1"));
    }
    TutorialScene destroyed(steps);
    destroyed.tutorial->Init();
    destroyed.Play(0.6f);
    destroyed.Find("Tutor").Destroy();
    destroyed.Play(0.1f);

    destroyed.Button("C").Click();
    destroyed.Play(1.0f);

    EXPECT_TRUE(destroyed.Shown("H1"));  // nothing ended the step
    EXPECT_FALSE(destroyed.Shown("H2"));
    EXPECT_EQ(destroyed.saved, 0);
}

// The tutorial's guests are read from their files, arriving in any order, and kept in the
// authored one.
TEST(Tutorial, ItsGuestsComeFromTheirFilesInAuthoredOrder) {
    TutorialScene scene(std::string(ThreeSteps) +
                        R"(, "CFGs": ["guests/enemy.json", "guests/girl.json"])");

    scene.Play(0.2f);

    ASSERT_EQ(scene.tutorial->CFGs.size(), 2u);
    EXPECT_EQ(scene.tutorial->CFGs[0]->ID, 4);
    EXPECT_EQ(scene.tutorial->CFGs[1]->ID, 1);
}

// Steps that cannot run are content errors, one line each, beside a guest file that is missing.
TEST(Tutorial, TheLayoutCheckRefusesATutorialWithoutStepsOrAStepWithoutAButton) {
    struct Case {
        const char* what;
        const char* fields;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"no steps given",
         "",
         {"scenes/test.json: Root/Tutor.Tutorial: Iterations: no steps; the "
          "tutorial needs at least one"}},
        {"an empty list",
         R"(, "Iterations": [])",
         {"scenes/test.json: Root/Tutor.Tutorial: Iterations: no steps; the tutorial needs at "
          "least "
          "one"}},
        {"a step without buttons",
         R"(, "Iterations": [
            {"Buttons": ["@../A"]}, {"TutorObjects": ["@../H1"], "DelayNotButton": 2},
            {"Buttons": []}], "CFGs": ["guests/nobody.json"])",
         {"scenes/test.json: Root/Tutor.Tutorial.CFGs[0]: unknown guest guests/nobody.json",
          "scenes/test.json: Root/Tutor.Tutorial: Iterations[1].Buttons: no button; every step "
          "needs "
          "one to be ended by",
          "scenes/test.json: Root/Tutor.Tutorial: Iterations[2].Buttons: no button; every step "
          "needs "
          "one to be ended by"}},
    };
    for (const Case& c : cases) {
        engine::Engine e(QuietOptions(PARTYDOOR_SOURCE_DIR "/content"));
        GameScenes::Register(e, GameOptions{});
        std::vector<std::string> problems, warnings;

        engine::LayoutLoader(e.Content(), e.Components(), "scenes/test.json")
            .Check(Layout(c.fields), problems, warnings);

        EXPECT_EQ(problems, c.problems) << c.what;
    }
}

// The closing character walks in from the guest's start point once the pass is saved. Enable
// with the session controller's visiting characters, which are being built.
TEST(Tutorial, TheClosingCharacterComesAfterTheLastStep) {
    TutorialScene scene(R"(, "Iterations": [{"Buttons": ["@../A"]}])");
    GamePlayController& controller = static_cast<GamePlayController&>(*EntryPoint::Controller());
    scene.tutorial->Init();
    scene.Play(0.6f);

    scene.Button("A").Click();

    EXPECT_TRUE(controller.IsCharacterOnStage());
    EXPECT_EQ(scene.saved, 1);
}

}  // namespace
