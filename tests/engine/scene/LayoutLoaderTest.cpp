/*
 * Tests how a JSON layout becomes scene objects, and what is reported when it cannot. The layouts
 * are inline text that goes through LayoutLoader in one of two ways: Check only collects problems,
 * while Build also creates the objects in the persistent scene. Probe is the component most
 * layouts name, and its Describe serves both the loader that fills its fields and the FieldWriter
 * that dumps them. The later tests run frames on the built scene, because destroyed objects are
 * torn down there, and cover action lists, templates and what a component starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/scene/ActionList.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/LayoutLoader.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace {

using engine::Json;
using engine::Need;

// A component with one field of most kinds; notes whether its references were filled when it woke.
class Probe : public engine::Component {
  public:
    // The construction values matter: a layout that leaves count out must end with 1, and one that
    // sets it uses another number, so the two cannot be confused.
    int count = 1;
    float speed = 2.0f;
    std::string label;
    std::string picture;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::SceneObject> target;
    engine::RefList<engine::TextLabel> labels;
    engine::ActionList onDone;
    engine::Template pref;
    // Raised by the Poke operation, so it counts how often an action list reached this component.
    int pokes = 0;
    // Stays false both when the component has not woken and when target was empty at that moment,
    // so a test expecting true has to give a target.
    bool filledWhenAwake = false;

    // The names given here are the keys a layout may use; any other key is reported as an unknown
    // field. Only label has to be present: an entry with nothing but its type gives a single line,
    // "A.Probe.label: missing field", and no complaint about the rest.
    void Describe(engine::FieldVisitor& f) override {
        f.Field("count", count);
        f.Field("speed", speed);
        f.Field("label", label, Need::Required);
        f.Picture("picture", picture);
        f.Field("button", button, Need::Optional);
        f.Field("target", target, Need::Optional);
        f.Field("labels", labels);
        f.Field("onDone", onDone);
        f.Field("pref", pref, Need::Optional);
        // Makes the component callable from an action list: {"call": "@.Poke"} means Poke on the
        // list's own object, "@/Other.Poke" the same operation on another one. The lambda holds
        // this, so the operation is bound to one instance.
        f.Operation("Poke", [this] { ++pokes; });
    }

  protected:
    // Looks at target alone. References have to be resolved before the hook runs, so that a
    // component can use them in Awake.
    void Awake() override { filledWhenAwake = static_cast<bool>(target); }
};

// Gives each test an engine of its own, so objects built in one test are not found by name in
// another.
class Assembly : public ::testing::Test {
  protected:
    Assembly() : e(QuietOptions(PARTYDOOR_SOURCE_DIR "/content")) {
        // Has to come before a layout is loaded: a type name that is not registered is reported as
        // an unknown component type.
        e.Components().Register<Probe>("Probe");
    }

    // Takes no scene and returns the problem lines, in which "test.json" stands as the file name.
    std::vector<std::string> Check(const std::string& text) {
        // Warnings are collected but not returned, so an empty result means no problems rather
        // than nothing to remark on.
        std::vector<std::string> problems, warnings;
        engine::LayoutLoader(e.Content(), e.Components(), "test.json")
            .Check(std::make_shared<const Json>(Json::parse(text)), problems, warnings);
        return problems;
    }
    // Builds into the scene kept across loads, in one build batch, as a scene load does.
    std::vector<std::string> Build(const std::string& text) {
        std::vector<std::string> problems, warnings;
        // The build has to sit between BeginBuild and EndBuild, and the problems are returned only
        // after the batch is closed, so callers find the objects already awake.
        e.BeginBuild();
        engine::LayoutLoader(e.Content(), e.Components(), "test.json")
            .Build(e.Scenes().Persistent(), std::make_shared<const Json>(Json::parse(text)),
                   problems, warnings);
        e.EndBuild();
        return problems;
    }
    // Looks the object up by its bare name, not by path, so tests should ask only for names that
    // occur once in their layout. The name must exist, since the result is dereferenced.
    engine::SceneObject& Object(const std::string& name) {
        engine::SceneObject* found = e.Scenes().Persistent().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // The object must carry a Probe, as the pointer is dereferenced without a check.
    Probe& ProbeOn(const std::string& name) { return *Object(name).GetComponent<Probe>(); }

    engine::Engine e;
};

// Relative paths start at the object that holds the component. From Holder, ".." is Other and
// "../.." is Root, so "@../../Panel/Button" goes up two levels and down again, while a path
// starting with "/" is read from the top of the scene.
TEST_F(Assembly, ReferencesResolveByPathBeforeAnythingWakes) {
    const auto problems = Build(R"({"objects": [
      {"name": "Root", "children": [
        {"name": "Panel", "children": [
          {"name": "Title", "text": {"text": "a"}},
          {"name": "Button", "button": {}}]},
        {"name": "Other", "children": [
          {"name": "Title", "text": {"text": "b"}},
          {"name": "Holder", "components": [{"type": "Probe", "label": "x",
            "button": "@../../Panel/Button", "target": "@/Root/Panel",
            "labels": ["@../Title", "@/Root/Panel/Title"]}]}]}]}]})");

    // Comparing with an empty list, rather than asking for empty(), prints the problem lines when
    // the build fails. It is an ASSERT because the lines below dereference what was built.
    ASSERT_EQ(problems, std::vector<std::string>{});
    Probe& probe = ProbeOn("Holder");
    EXPECT_TRUE(probe.filledWhenAwake);
    EXPECT_EQ(&probe.button->Object(), &Object("Button"));
    EXPECT_EQ(probe.target.Get(), &Object("Panel"));
    // Guards the two index reads that follow; their order is the order in the layout.
    ASSERT_EQ(probe.labels.size(), 2u);
    EXPECT_EQ(probe.labels[0]->Text(), "b");  // names need not be unique across the scene
    EXPECT_EQ(probe.labels[1]->Text(), "a");
    EXPECT_EQ(probe.label, "x");
    EXPECT_EQ(probe.count, 1);  // not given: the construction value stays

    // Button is a child of Panel and goes with it, so destroying this one object has to empty both
    // target and button.
    Object("Panel").Destroy();
    e.Frame(0.1f);

    EXPECT_FALSE(probe.target);  // destroyed targets read as absent
    EXPECT_FALSE(probe.button);
}

// Paths go in relative and come out absolute: "@../Panel" on Holder is written as "@/Root/Panel",
// and "@.Poke" as "@/Root/Holder.Poke". Fields the layout left out still appear, with an empty
// picture and null for an unset reference or template. The speed 0.25 is exact in binary, so the
// float compares equal to the parsed number.
TEST_F(Assembly, TheDumpShowsAuthoredFieldsTheWayALayoutWritesThem) {
    ASSERT_EQ(Build(R"({"objects": [{"name": "Root", "children": [
      {"name": "Panel", "text": {"text": "a"}},
      {"name": "Holder", "components": [{"type": "Probe", "count": 3, "speed": 0.25, "label": "x",
        "target": "@../Panel", "labels": ["@../Panel"],
        "onDone": [{"show": "@../Panel"}, {"call": "@.Poke"}]}]}]}]})"),
              std::vector<std::string>{});
    engine::FieldWriter fields;

    ProbeOn("Holder").Describe(fields);

    EXPECT_EQ(fields.Result(), Json::parse(R"({"count": 3, "speed": 0.25, "label": "x",
      "picture": "", "button": null, "target": "@/Root/Panel", "labels": ["@/Root/Panel"],
      "onDone": [{"show": "@/Root/Panel"}, {"call": "@/Root/Holder.Poke"}], "pref": null})"));
}

// One faulty layout and the complete line it must produce. The field what also becomes part of the
// test's name, so it has to be unique and made of letters and digits, as GoogleTest requires.
struct BadLayout {
    const char* what;
    const char* layout;
    const char* problem;
};
// A case is named by what is wrong with it, in the test list and in a failure.
void PrintTo(const BadLayout& layout, std::ostream* out) {
    *out << layout.what;
}

// Joins the fixture with the parameter, so each case gets a fresh engine with Probe registered.
class BadLayouts : public Assembly, public ::testing::WithParamInterface<BadLayout> {};

// Each fault is one line naming the file and the path, and the rest of the layout still loads.
TEST_P(BadLayouts, GiveOneProblemLine) {
    // Compares the whole list, so a second, follow-on line fails the test too. With "labl" in
    // place of "label", the required field is missing as well, yet only the misspelling with its
    // suggestion may be reported.
    EXPECT_EQ(Check(GetParam().layout), std::vector<std::string>{GetParam().problem});
}

// Some cases turn on a limit. "@../.." on the root object A fails at the second step, since the
// first already reaches the top of the scene. 1e30 is a whole number but fits no integer field,
// and 1e39 is above the largest float, about 3.4e38. List positions count from zero, so "up" in
// ["top", "up"] is reported as extend[1].
INSTANTIATE_TEST_SUITE_P(
    LayoutLoader, BadLayouts,
    ::testing::Values(
        BadLayout{"UnknownType",
                  R"({"objects": [{"name": "A", "components": [{"type": "Prob"}]}]})",
                  "test.json: A.components[0].type: unknown component type \"Prob\""},
        BadLayout{"MisspeltRequiredField",
                  R"({"objects": [{"name": "A", "components": [{"type": "Probe", "labl": "x"}]}]})",
                  "test.json: A.Probe.labl: unknown field (did you mean label?)"},
        BadLayout{"UnknownField",
                  R"({"objects": [{"name": "A", "components": [
                      {"type": "Probe", "label": "x", "colour": 1}]}]})",
                  "test.json: A.Probe.colour: unknown field"},
        BadLayout{"MissingRequired",
                  R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})",
                  "test.json: A.Probe.label: missing field"},
        BadLayout{"WrongKind",
                  R"({"objects": [{"name": "A", "components": [
                      {"type": "Probe", "label": "x", "count": "three"}]}]})",
                  "test.json: A.Probe.count: expected a whole number"},
        BadLayout{"NotAReference",
                  R"({"objects": [{"name": "A", "components": [
                      {"type": "Probe", "label": "x", "target": "B"}]}]})",
                  "test.json: A.Probe.target: expected a reference \"@Path\""},
        BadLayout{"ReferenceToNothing",
                  R"({"objects": [{"name": "A", "components": [
                      {"type": "Probe", "label": "x", "target": "@B"}]}]})",
                  "test.json: A.Probe.target: the reference @B names no object"},
        BadLayout{"ReferenceOfTheWrongType",
                  R"({"objects": [{"name": "A", "children": [{"name": "B"}], "components": [
                      {"type": "Probe", "label": "x", "button": "@B"}]}]})",
                  "test.json: A.Probe.button: expected a reference to a button, @B has none"},
        BadLayout{"AmbiguousReference",
                  R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}],
                      "components": [{"type": "Probe", "label": "x", "target": "@B"}]}]})",
                  "test.json: A.Probe.target: the reference @B names more than one object"},
        BadLayout{"ReferenceLeavingTheScene",
                  R"({"objects": [{"name": "A", "components": [
                      {"type": "Probe", "label": "x", "target": "@../.."}]}]})",
                  "test.json: A.Probe.target: the reference @../.. leaves the scene"},
        BadLayout{"UnknownPicture",
                  R"({"objects": [{"name": "A", "components": [
                      {"type": "Probe", "label": "x", "picture": "pictures/none.svg"}]}]})",
                  "test.json: A.Probe.picture: unknown picture pictures/none.svg"},
        BadLayout{"UnknownTemplate",
                  R"({"objects": [{"name": "A", "components": [
                      {"type": "Probe", "label": "x", "pref": "Guest"}]}]})",
                  "test.json: A.Probe.pref: unknown template Guest"},
        BadLayout{"ClickTargetMissing",
                  R"({"objects": [{"name": "A", "button": {"onClick": [{"show": "@Panel"}]}}]})",
                  "test.json: A.button.onClick[0]: the reference @Panel names no object"},
        BadLayout{"ClickTargetByBareName",
                  R"({"objects": [{"name": "A", "button": {"onClick": [{"show": "Panel"}]}}]})",
                  "test.json: A.button.onClick[0]: expected {\"show\"|\"hide\"|\"toggle\": "
                  "\"@Path\"} or {\"call\": \"@Path.Operation\"}"},
        BadLayout{"UnknownOperation",
                  R"({"objects": [{"name": "A", "button": {"onClick": [{"call": "@/B.Pook"}]}},
                                  {"name": "B", "components": [{"type": "Probe", "label": "x"}]}]})",
                  "test.json: A.button.onClick[0]: no component of @/B has an operation Pook"},
        BadLayout{"BrokenReferenceInsideATemplate",
                  R"({"objects": [], "templates": [{"name": "T", "components": [
                      {"type": "Probe", "label": "x", "target": "@Missing"}]}]})",
                  "test.json: templates/T.Probe.target: the reference @Missing names no object"},
        BadLayout{
            "AnimatorTrackThatIsANumber",
            R"({"objects": [{"name": "A", "animator": {"states": [{"name": "s", "tracks": [7]}]}}]})",
            "test.json: A.animator.states[0].tracks[0]: expected an object"},
        BadLayout{"AnimatorPropertyThatIsANumber",
                  R"({"objects": [{"name": "A", "animator": {"states": [
                      {"name": "s", "tracks": [{"property": 3, "keys": []}]}]}}]})",
                  "test.json: A.animator.states[0].tracks[0].property: expected a string"},
        BadLayout{"GridColumnsBeyondAnyInteger",
                  R"({"objects": [{"name": "A", "grid": {"columns": 1e30}}]})",
                  "test.json: A.grid.columns: expected a whole number"},
        BadLayout{"SizeBeyondAFloat",
                  R"({"objects": [{"name": "A", "rect": {"size": [1e39, 1]}}]})",
                  "test.json: A.rect.size: number out of range"},
        BadLayout{"ScreenEdgeThatIsNoSide",
                  R"({"objects": [{"name": "A", "rect": {"edges": {"extend": ["top", "up"]}}}]})",
                  "test.json: A.rect.edges.extend[1]: expected left, top, right or bottom"},
        BadLayout{
            "ScreenEdgesFollowedBothWays",
            R"({"objects": [{"name": "A", "rect": {"edges": {"follow": ["left", "right"]}}}]})",
            "test.json: A.rect.edges.follow: cannot follow both left and right: the object "
            "would have to stretch"},
        BadLayout{
            "ScreenEdgesInsideAnObjectThatKeepsToThem",
            R"({"objects": [{"name": "A", "rect": {"edges": {"follow": ["top"]}},
                "children": [{"name": "B", "rect": {"edges": {"extend": "all"}}}]}]})",
            "test.json: A/B.rect.edges: inside A, which keeps to the screen's edges already"}),
    [](const auto& info) { return std::string(info.param.what); });

// A component's fields may come from a content file of their own; what the entry gives itself
// may not be given again there, and a file that is missing or no object of fields is one line.
TEST(LayoutInclude, FieldsFromAFileJoinTheEntrysOwn) {
    // Uses a fixture folder as the content root, because include names such as probe.json are
    // looked up there.
    engine::Engine e(QuietOptions(PARTYDOOR_SOURCE_DIR "/tests/fixtures/content/includes"));
    e.Components().Register<Probe>("Probe");
    // Wraps a single component entry in a layout with one object A, which is why the expected
    // lines start with "test.json: A.".
    const auto check = [&e](const std::string& entry) {
        std::vector<std::string> problems, warnings;
        engine::LayoutLoader(e.Content(), e.Components(), "test.json")
            .Check(std::make_shared<const Json>(Json::parse(
                       R"({"objects": [{"name": "A", "components": [)" + entry + "]}]}")),
                   problems, warnings);
        return problems;
    };
    // Checking returns only problem lines, so this entry is built for real to read the merged
    // field values back.
    std::vector<std::string> problems, warnings;
    e.BeginBuild();
    engine::LayoutLoader(e.Content(), e.Components(), "test.json")
        .Build(e.Scenes().Persistent(),
               std::make_shared<const Json>(Json::parse(R"({"objects": [{"name": "A",
                 "components": [{"type": "Probe", "include": "probe.json", "speed": 4}]}]})")),
               problems, warnings);
    e.EndBuild();
    const Probe& probe = *e.Scenes().Persistent().Find("A")->GetComponent<Probe>();

    EXPECT_EQ(problems, std::vector<std::string>{});
    // The file supplies count and label, the entry supplies speed. 5 and 4 differ from the
    // construction values 1 and 2, so neither can pass by being left unset.
    EXPECT_EQ(probe.count, 5);
    EXPECT_EQ(probe.label, "from the file");
    EXPECT_FLOAT_EQ(probe.speed, 4.0f);
    EXPECT_EQ(
        check(R"({"type": "Probe", "include": "probe.json", "count": 2})"),
        std::vector<std::string>{"test.json: A.Probe.count: given both here and in probe.json"});
    // The label is given in the entry so that the include is the only fault left to report.
    EXPECT_EQ(check(R"({"type": "Probe", "label": "x", "include": "list.json"})"),
              std::vector<std::string>{
                  "test.json: A.Probe.include: list.json: expected an object of fields"});
    const std::vector<std::string> missing =
        check(R"({"type": "Probe", "label": "x", "include": "none.json"})");
    ASSERT_EQ(missing.size(), 1u);
    // Calling rfind from position 0 and expecting 0 is a prefix test: the message must begin this
    // way, and whatever follows the file name is left open.
    EXPECT_EQ(missing[0].rfind("test.json: A.Probe.include: cannot read asset none.json", 0), 0u)
        << missing[0];
}

TEST_F(Assembly, ObjectsNestedBeyondTheLimitAreRefusedWithOneLine) {
    std::string deep = R"({"name": "L"})";
    // Wraps from the inside out: 8000 passes around the innermost object give 8001 levels, far
    // beyond the limit of 64.
    for (int i = 0; i < 8000; ++i) {
        deep = R"({"name": "L", "children": [)" + deep + "]}";
    }

    const auto problems = Check(R"({"objects": [)" + deep + "]}");

    ASSERT_EQ(problems.size(), 1u);
    // Searches for the end of the message only, since the path in front of it names the nested
    // objects.
    EXPECT_NE(problems[0].find(".children: objects nested deeper than 64 levels"),
              std::string::npos)
        << problems[0];
}

// The first run shows Panel, hides Hint and pokes both probes. The second finds Panel already
// shown, brings Hint back and pokes Director again, so its count is 2, and it must pass over the
// entry whose object has been destroyed.
TEST_F(Assembly, ActionListsRunInOrderAndSkipWhatIsGone) {
    ASSERT_EQ(Build(R"({"objects": [
      {"name": "Panel", "active": false},
      {"name": "Hint"},
      {"name": "Director", "components": [{"type": "Probe", "label": "x", "onDone": [
        {"show": "@../Panel"}, {"toggle": "@/Hint"}, {"call": "@.Poke"}, {"call": "@/Other.Poke"}]}]},
      {"name": "Other", "components": [{"type": "Probe", "label": "y"}]}]})"),
              std::vector<std::string>{});
    Probe& director = ProbeOn("Director");
    Probe& other = ProbeOn("Other");

    director.onDone.Run();
    Object("Other").Destroy();
    // Destruction is deferred; this frame tears Other down, and from here on the reference to its
    // probe must not be read.
    e.Frame(0.1f);
    director.onDone.Run();

    EXPECT_TRUE(Object("Panel").ActiveSelf());
    EXPECT_TRUE(Object("Hint").ActiveSelf());  // toggled twice
    EXPECT_EQ(director.pokes, 2);
    (void)other;  // destroyed: its second call did not run (the sanitizer would have told)
}

TEST_F(Assembly, ButtonActionsRunBeforeItsListeners) {
    ASSERT_EQ(Build(R"({"objects": [{"name": "Panel", "active": false},
      {"name": "Open", "button": {"onClick": [{"show": "@/Panel"}]}}]})"),
              std::vector<std::string>{});
    bool shownWhenHeard = false;
    engine::Button& open = *Object("Open").GetComponent<engine::Button>();
    // Notes the state of Panel at the moment the listener is called. Panel starts inactive, so
    // true is possible only if the layout's own show action ran first.
    open.onClick.Subscribe([&] { shownWhenHeard = Object("Panel").ActiveSelf(); });

    open.Click();

    EXPECT_TRUE(shownWhenHeard);
}

TEST_F(Assembly, TemplatesBuildInstancesWhoseReferencesStayInside) {
    ASSERT_EQ(Build(R"({"objects": [{"name": "Window"}, {"name": "Maker", "components": [
        {"type": "Probe", "label": "maker", "pref": "Guest"}]}],
      "templates": [{"name": "Guest", "children": [{"name": "Face", "text": {"text": "hi"}}],
        "components": [{"type": "Probe", "label": "guest", "target": "@Face",
                        "labels": ["@Face"], "onDone": [{"hide": "@Face"}]}]}]})"),
              std::vector<std::string>{});
    // Taken from a field the loader filled by name: "Guest" in the layout has become a template
    // that can be instantiated.
    const engine::Template pref = ProbeOn("Maker").pref;
    ASSERT_FALSE(pref.Empty());

    // Two instances from one template, so that a reference leading into the wrong copy would show.
    const auto first = e.Instantiate(pref, Object("Window"));
    const auto second = e.Instantiate(pref, Object("Window"));

    ASSERT_TRUE(first && second);
    Probe& a = *first->GetComponent<Probe>();
    Probe& b = *second->GetComponent<Probe>();
    // An instance made at run time keeps the same order as a scene load: references first, then
    // Awake.
    EXPECT_TRUE(a.filledWhenAwake);
    EXPECT_EQ(a.target.Get(), first->FindPath("Face"));
    EXPECT_EQ(b.target.Get(), second->FindPath("Face"));
    EXPECT_EQ(first->Parent(), &Object("Window"));
    // The hide action came from the template as "@Face". Run on the first instance, it must hide
    // that instance's Face and leave the second one's visible.
    a.onDone.Run();
    EXPECT_FALSE(first->FindPath("Face")->ActiveSelf());
    EXPECT_TRUE(second->FindPath("Face")->ActiveSelf());
}

// What a component starts must not outlive it, even within the frame it was destroyed in.
class Owner : public engine::Component {
  public:
    int heard = 0, routines = 0, completions = 0;
};

// Destroy only marks the component, and the tear-down comes with the next frame. The listener is
// therefore still counted right after Destroy and gone after the run. The callbacks hold owner by
// reference, so they have to be released with it.
TEST_F(Assembly, NothingAComponentStartedRunsOnceItIsDestroyed) {
    engine::SceneObject& object = e.Scenes().Persistent().CreateObject("Owner");
    engine::SceneObject& mover = e.Scenes().Persistent().CreateObject("Mover");
    Owner& owner = object.AddComponent<Owner>();
    engine::Broadcast<int> broadcast;
    owner.Listen(broadcast, [&owner](int) { ++owner.heard; });
    owner.Delay(0.5f, [&owner] { ++owner.routines; });
    // The tween moves a different object, which stays alive, so it is the tie to owner that has to
    // end it.
    owner.Own(e.Tweens().MoveTo(mover, {100, 100}, 0.5f)).OnComplete([&owner] {
        ++owner.completions;
    });
    owner.OwnSequence().AppendInterval(0.5f).OnComplete([&owner] { ++owner.completions; });
    broadcast.Invoke(1);

    owner.Destroy();
    broadcast.Invoke(2);  // destroyed, not yet torn down: still nothing
    // Read before the run, because the frames that follow release the listener and change the
    // count.
    const std::size_t listeners = broadcast.Count();
    // Ten steps of 0.1 s go past the 0.5 s of the delay, the tween and the sequence, so anything
    // left running would have come due.
    e.Run(1.0f, 0.1f);
    broadcast.Invoke(3);

    EXPECT_EQ(listeners, 1u);
    EXPECT_EQ(broadcast.Count(), 0u);  // released at tear-down
    EXPECT_EQ(e.Tweens().Count(), 0u);
    EXPECT_EQ(e.Routines().Count(), 0u);
}

TEST(Connection, OutlivingItsBroadcastIsHarmless) {
    engine::Connection connection;
    {
        // The inner scope ends the broadcast first, leaving a connection whose other end is gone
        // when Disconnect is called.
        engine::Broadcast<> broadcast;
        connection = broadcast.Connect([] {});
    }

    connection.Disconnect();

    EXPECT_FALSE(connection.Connected());
}

}  // namespace
