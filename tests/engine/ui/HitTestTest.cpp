/*
 * Sends pointer input through a whole engine and checks which button, if any, gets the click. The
 * fixture holds one engine, its persistent scene and a string to which the buttons it makes append
 * their names, so a test sees who was clicked and how often. Input comes first, then a frame, then
 * the comparison. The table of buttons that must stay silent builds a new engine for each row, so
 * no arrangement carries over to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/ImageView.h"

namespace {

using engine::Button;
using engine::SceneObject;

// A button in the middle of the canvas, plus whatever each case puts around it.
class HitTestFixture : public ::testing::Test {
  protected:
    SceneObject& MakeButton(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = parent != nullptr ? parent->CreateChild(name) : scene.CreateObject(name);
        o.GetRect().size = {300, 120};
        o.AddComponent<engine::ImageView>();
        // The handler copies the name, because the argument is often a temporary made from a
        // literal and is gone before the tap.
        o.AddComponent<Button>().onClick.Subscribe([this, name] { clicks += name + ";"; });
        return o;
    }
    void TapCentre() {
        engine.Pointer().Tap({540, 960});
        engine.Frame(0.016f);
    }

    engine::Engine engine;
    // Initialised from the engine, which therefore has to be declared before it.
    engine::Scene& scene = engine.Scenes().Persistent();
    std::string clicks;
};

TEST_F(HitTestFixture, VisibleButtonTakesTheTap) {
    MakeButton("Play");

    TapCentre();

    EXPECT_EQ(clicks, "Play;");
}

TEST(HitTest, ButtonsThatMustNotReact) {
    struct Case {
        const char* what;
        void (*arrange)(SceneObject& button, engine::Scene& scene);
    };
    const Case cases[] = {
        {"hidden", [](SceneObject& b, engine::Scene&) { b.SetActive(false); }},
        {"parent hidden",
         [](SceneObject& b, engine::Scene& s) {
             SceneObject& parent = s.CreateObject("Parent");
             // The button's own active flag is left alone, so the hidden state has to come from
             // the parent.
             b.SetParent(&parent);
             parent.SetActive(false);
         }},
        {"disabled",
         [](SceneObject& b, engine::Scene&) { b.GetComponent<Button>()->SetEnabled(false); }},
        {"not interactable",
         [](SceneObject& b, engine::Scene&) { b.GetComponent<Button>()->interactable = false; }},
        {"covered by a picture",
         [](SceneObject&, engine::Scene& s) {
             // Created after the button, so it lies on top, and its size spans the whole canvas,
             // including the tapped centre.
             SceneObject& cover = s.CreateObject("Cover");
             cover.GetRect().size = {1080, 1920};
             cover.AddComponent<engine::ImageView>();
         }},
        {"faded out",
         [](SceneObject& b, engine::Scene&) { b.AddComponent<engine::FadeGroup>().alpha = 0.0f; }},
        {"group takes no touches",
         [](SceneObject& b, engine::Scene&) {
             b.AddComponent<engine::FadeGroup>().takesTouches = false;
         }},
        {"destroyed", [](SceneObject& b, engine::Scene&) { b.Destroy(); }},
    };
    for (const Case& c : cases) {
        engine::Engine e;
        std::string clicked;
        SceneObject& b = e.Scenes().Persistent().CreateObject("Button");
        b.GetRect().size = {300, 120};
        b.AddComponent<engine::ImageView>();
        b.AddComponent<Button>().onClick.Subscribe([&] { clicked = "clicked"; });

        // An arrangement may destroy the button, so b is not used after this call.
        c.arrange(b, e.Scenes().Persistent());
        e.Pointer().Tap({540, 960});
        e.Frame(0.016f);

        EXPECT_EQ(clicked, "") << c.what;
    }
}

TEST_F(HitTestFixture, TopmostOfOverlappingButtonsWinsAndTextOrNonTouchPicturesDoNotCover) {
    MakeButton("Below");
    SceneObject& above = MakeButton("Above");
    SceneObject& label = scene.CreateObject("Decoration");
    label.GetRect().size = {1080, 1920};
    // This picture is the last root object and covers both buttons, so it would swallow the tap if
    // it took touches.
    label.AddComponent<engine::ImageView>().raycastTarget = false;
    SceneObject& child =
        above.CreateChild("Icon");  // a picture inside a button counts as the button
    child.GetRect().size = {50, 50};
    child.AddComponent<engine::ImageView>();

    TapCentre();

    EXPECT_EQ(clicks, "Above;");
}

TEST_F(HitTestFixture, PressAndReleaseMustLandOnTheSameButton) {
    SceneObject& button = MakeButton("Play");
    button.GetRect().anchoredPosition = {0, -300};

    engine.Pointer().Press({540, 660});
    // The button is centred on y 660 and 120 tall, so it ends at 720, far from this release.
    engine.Pointer().Release({540, 1500});
    engine.Frame(0.016f);
    EXPECT_EQ(clicks, "");

    button.GetRect().eulerAngles.z = 90.0f;  // now 120 wide and 300 tall
    // Turned, the button spans y 510 to 810 and 800 hits it; unturned it would end at 720 and the
    // tap would miss.
    engine.Pointer().Tap({540, 660 + 140});
    engine.Frame(0.016f);
    EXPECT_EQ(clicks, "Play;");
}

}  // namespace
