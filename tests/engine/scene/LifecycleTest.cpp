#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

using engine::Engine;
using engine::SceneObject;

// Records every hook it receives into a shared journal.
class Recorder : public engine::Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string tag)
        : _journal(journal), _tag(std::move(tag)) {}

  protected:
    void Awake() override { _journal.push_back(_tag + ":awake"); }
    void OnEnable() override { _journal.push_back(_tag + ":enable"); }
    void Start() override { _journal.push_back(_tag + ":start"); }
    void Update(float) override { _journal.push_back(_tag + ":update"); }
    void OnDisable() override { _journal.push_back(_tag + ":disable"); }
    void OnDestroy() override { _journal.push_back(_tag + ":destroy"); }

  private:
    // Held by reference so that several recorders write into one list and their relative order can
    // be compared. The vector must therefore outlive each recorder, which is why the tests declare
    // it before the engine.
    std::vector<std::string>& _journal;
    std::string _tag;
};

// Clears nothing: the scene is fresh only because each test builds its own Engine.
engine::Scene& FreshScene(Engine& e) {
    return e.Scenes().Persistent();
}

TEST(Lifecycle, HooksRunInOrderAndDestructionIsDeferred) {
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still reports
    Engine e;
    SceneObject& object = FreshScene(e).CreateObject("Thing");
    object.AddComponent<Recorder>(journal, "a");
    // Awake and OnEnable run inside AddComponent, before any frame. Start is absent here because
    // it waits for the first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable"}));

    e.Frame(0.1f);
    e.Frame(0.1f);
    // Turning the object off and on adds one disable and one enable at once, but no second start:
    // Start runs once in a component's life.
    object.SetActive(false);
    object.SetActive(true);
    engine::Weak<SceneObject> handle(&object);
    object.Destroy();
    EXPECT_FALSE(handle);  // destroyed counts as absent at once
    // The marker separates what Destroy does at the call from what the next frame does. The final
    // disable and destroy must land after it.
    journal.push_back("-- end of frame --");
    e.Frame(0.1f);

    const std::vector<std::string> expected{
        "a:awake",  "a:enable",           "a:start",   "a:update", "a:update", "a:disable",
        "a:enable", "-- end of frame --", "a:disable", "a:destroy"};
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(e.Scenes().Persistent().Roots().empty());
}

TEST(Lifecycle, StartWaitsForFirstEnableAndInactiveParentsHoldChildren) {
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still reports
    Engine e;
    SceneObject& parent = FreshScene(e).CreateObject("Parent");
    parent.SetActive(false);
    SceneObject& child = parent.CreateChild("Child");
    child.AddComponent<Recorder>(journal, "c");
    e.Frame(0.1f);
    // Awake runs even under an inactive parent, while enable and start are held until the whole
    // chain above is active.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:awake"}));

    parent.SetActive(true);
    e.Frame(0.1f);

    EXPECT_EQ(journal, (std::vector<std::string>{"c:awake", "c:enable", "c:start", "c:update"}));
}

TEST(Lifecycle, DestroyingParentTearsDownChildrenAndComponentAlone) {
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still reports
    Engine e;
    SceneObject& parent = FreshScene(e).CreateObject("Parent");
    parent.AddComponent<Recorder>(journal, "p");
    SceneObject& child = parent.CreateChild("Child");
    child.AddComponent<Recorder>(journal, "c");
    auto& lone = child.AddComponent<Recorder>(journal, "lone");
    e.Frame(0.1f);
    // Drops the awake, enable, start and update entries, so that only the teardown is compared
    // below.
    journal.clear();

    // Teardown follows the order of these calls. The lone recorder goes first and is not reported
    // again when its object is destroyed after it.
    lone.Destroy();
    child.Destroy();  // same frame: the child goes once, with its components
    parent.Destroy();
    e.Frame(0.1f);

    EXPECT_EQ(journal, (std::vector<std::string>{"lone:disable", "lone:destroy", "c:disable",
                                                 "c:destroy", "p:disable", "p:destroy"}));
}

// Starts go in creation order, whatever order the objects are shown in; what is hidden again or
// destroyed before the frame does not start.
TEST(Lifecycle, StartsFollowCreationOrderAndSkipWhatLeftBeforeTheFrame) {
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still reports
    Engine e;
    engine::Scene& scene = FreshScene(e);
    std::vector<SceneObject*> objects;
    for (const char* tag : {"a", "b", "c", "d"}) {
        SceneObject& object = scene.CreateObject(tag);
        object.SetActive(false);
        object.AddComponent<Recorder>(journal, tag);
        objects.push_back(&object);
    }
    e.Frame(0.1f);
    journal.clear();

    for (SceneObject* object : {objects[3], objects[2], objects[1], objects[0]}) {
        object->SetActive(true);
    }
    objects[1]->SetActive(false);
    objects[2]->Destroy();
    e.Frame(0.1f);
    objects[1]->SetActive(true);
    e.Frame(0.1f);

    EXPECT_EQ(journal, (std::vector<std::string>{"d:enable", "c:enable", "b:enable", "a:enable",
                                                 "b:disable", "a:start", "d:start", "a:update",
                                                 "d:update", "c:disable", "c:destroy", "b:enable",
                                                 "b:start", "a:update", "b:update", "d:update"}));
}

// A component type with no update of its own; one derived from it that has one.
class Still : public engine::Component {};
class Ticking : public Still {
  public:
    int updates = 0;

  protected:
    void Update(float) override { ++updates; }
};

// The engine stops calling the update of a type that has none; a type derived from it that has
// one, made before or after, still gets every frame's.
TEST(Lifecycle, ATypeWithoutAnUpdateDoesNotStopItsDerivedTypesUpdates) {
    Engine e;
    engine::Scene& scene = FreshScene(e);
    Ticking& before = scene.CreateObject("Before").AddComponent<Ticking>();
    scene.CreateObject("Still").AddComponent<Still>();
    e.Run(0.5f, 0.1f);
    Ticking& after = scene.CreateObject("After").AddComponent<Ticking>();
    scene.CreateObject("Still again").AddComponent<Still>();
    e.Run(0.5f, 0.1f);

    EXPECT_EQ(before.updates, 10);
    EXPECT_EQ(after.updates, 5);
}

TEST(Lifecycle, ReparentingKeepsThePlaceOnScreen) {
    Engine e;
    engine::Scene& scene = FreshScene(e);
    SceneObject& a = scene.CreateObject("A");
    a.GetRect().anchoredPosition = {100, 50};
    a.GetRect().scale = {2, 2};
    SceneObject& b = scene.CreateObject("B");
    b.GetRect().anchoredPosition = {-200, 300};
    const engine::Vector2 before = b.GetRect().WorldPosition();

    // A's scale of 2 doubles B's local offsets on screen, so B's anchored position has to be
    // recomputed here; keeping the old numbers would move it.
    b.SetParent(&a);

    const engine::Vector2 after = b.GetRect().WorldPosition();
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_EQ(b.Path(), "A/B");
    EXPECT_EQ(scene.Find("B"), &b);
}

}  // namespace

namespace {

// Binds its button when it starts, as the game's components do.
class BindsOnStart : public engine::Component {
  public:
    // Filled in by the test after AddComponent. That is early enough because Start, which reads
    // it, does not run before the first frame.
    engine::Button* button = nullptr;
    int clicks = 0;

  protected:
    void Start() override {
        OnClick(button, [this] { ++clicks; });
    }
};

// A tap in the first frame of a new object already reaches what its components bind at start.
TEST(Lifecycle, TheFirstFramesTapReachesWhatStartBound) {
    engine::Engine e(QuietOptions());
    engine::SceneObject& object = e.Scenes().Persistent().CreateObject("Button");
    object.GetRect().size = {200, 200};
    object.AddComponent<engine::ImageView>();
    engine::Button& button = object.AddComponent<engine::Button>();
    BindsOnStart& binder = object.AddComponent<BindsOnStart>();
    binder.button = &button;

    // The tap is made before any frame has run, so the single frame below has to run Start before
    // it delivers the tap.
    e.Pointer().Tap(object.GetRect().WorldCenter());
    e.Frame(0.016f);

    EXPECT_EQ(binder.clicks, 1);
}

}  // namespace
