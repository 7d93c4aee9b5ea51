#include "engine/platform/FrameDriver.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/platform/FakePresenter.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

using engine::FrameDriver;
using engine::Vector2;
using Contact = FrameDriver::Contact;

// An engine with a button over the canvas's left half, counting its clicks, driven over a fake
// output.
struct Driven {
    engine::Engine engine{QuietOptions()};
    FakePresenter presenter;
    FrameDriver driver{engine, presenter};
    engine::SceneObject* button = nullptr;
    int clicks = 0;

    Driven() {
        button = &engine.Scenes().Persistent().CreateObject("Button");
        button->GetRect().anchor = {0.0f, 0.0f};
        button->GetRect().pivot = {0.0f, 0.0f};
        button->GetRect().size = {540.0f, 1920.0f};
        button->AddComponent<engine::ImageView>();
        button->AddComponent<engine::Button>().onClick.Subscribe([this] { ++clicks; });
    }
};

const char* const SceneWithAPicture =
    R"({"objects": [{"name": "A", "rect": {"size": [100, 100]}, "image": {}}]})";

const Vector2 OnButton{200.0f, 900.0f};
const Vector2 Beside{800.0f, 900.0f};

TEST(FrameDriver, GivesEachFrameTheTimeSinceTheLastWithinBounds) {
    struct Case {
        const char* what;
        bool begun;
        std::vector<double> frames;  // when each frame runs, from a start at 10 s
        std::vector<float> deltas;   // what the game is given
    };
    const Case cases[] = {
        {"steady frames", true, {10.016, 10.032, 10.082}, {0.016f, 0.016f, 0.05f}},
        {"a stall goes on by one step", true, {10.016, 13.0, 13.016}, {0.016f, 0.1f, 0.016f}},
        {"a clock that went back gives no time", true, {10.5, 10.4, 10.45}, {0.1f, 0.0f, 0.05f}},
        {"without a start the first frame has none", false, {10.5, 10.516}, {0.0f, 0.016f}},
    };
    for (const Case& c : cases) {
        Driven d;
        if (c.begun) {
            d.driver.Begin(10.0);
        }
        std::vector<float> given;

        for (const double now : c.frames) {
            d.driver.Frame(now);
            given.push_back(d.engine.Time().UnscaledDeltaTime());
        }

        ASSERT_EQ(given.size(), c.deltas.size()) << c.what;
        for (std::size_t i = 0; i < given.size(); ++i) {
            EXPECT_NEAR(given[i], c.deltas[i], 1e-4f) << c.what << ", frame " << i;
        }
    }
}

// The first frame is presented whole; then a frame is presented only when its picture differs
// from the one on screen: by what the scenes show, by the output's size or by a picture that
// arrived; an invalidated or forced frame is presented whole however it looks. A frame that built
// a scene is not presented: its picture is the next frame's, so the two costs never share a frame.
TEST(FrameDriver, PresentsOnlyAFrameThatLooksOtherwise) {
    Driven d;
    struct Step {
        const char* what;
        std::function<void(Driven&)> change;
        bool force;
        bool presented;
        bool whole;
    };
    const std::vector<Step> steps{
        {"the first frame", [](Driven&) {}, false, true, true},
        {"nothing changed", [](Driven&) {}, false, false, false},
        {"the button moved",
         [](Driven& d) {
             d.button->GetRect().anchoredPosition = {10.0f, 0.0f};
         },
         false, true, false},
        {"a press held on the button",
         [](Driven& d) { d.driver.Press(Contact::Mouse(), OnButton); }, false, true, false},
        {"the output resized", [](Driven& d) { d.presenter.surface.width = 1200; }, false, true,
         false},
        {"a picture arrived", [](Driven& d) { d.presenter.surface.pictures = 1; }, false, true,
         false},
        {"still nothing new", [](Driven&) {}, false, false, false},
        {"the picture on screen was lost", [](Driven& d) { d.driver.Invalidate(); }, false, true,
         true},
        {"a forced frame", [](Driven&) {}, true, true, true},
        {"and nothing new again", [](Driven&) {}, false, false, false},
        {"a scene built in the frame",
         [](Driven& d) {
             d.engine.Scenes().Open("scene.json", std::make_shared<const engine::Json>(
                                                      engine::Json::parse(SceneWithAPicture)));
         },
         false, false, false},
        {"its first picture comes the next frame", [](Driven&) {}, false, true, false},
    };
    double now = 0.0;
    for (const Step& step : steps) {
        const int presented = d.presenter.presented;
        const int whole = d.presenter.whole;
        step.change(d);

        const bool drew = step.force ? (d.engine.Frame(0.016f), d.driver.Draw(true))
                                     : d.driver.Frame(now += 0.016);

        EXPECT_EQ(drew, step.presented) << step.what;
        EXPECT_EQ(d.presenter.presented - presented, step.presented ? 1 : 0) << step.what;
        EXPECT_EQ(d.presenter.whole - whole, step.whole ? 1 : 0) << step.what;
    }
    EXPECT_EQ(d.driver.Presented(), d.presenter.presented);
}

TEST(FrameDriver, PassesEachFocusChangeOnOnce) {
    Driven d;
    std::vector<bool> heard;
    d.engine.focusChanged.Subscribe([&heard](bool focused) { heard.push_back(focused); });

    for (const bool focused : {true, false, false, true, true, true, false}) {
        d.driver.Focus(focused);
    }

    EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(d.driver.Focused());
}

// The first contact down is the pointer until it lifts: a second finger, or the mouse while a
// finger is down, neither presses nor releases anything.
TEST(FrameDriver, FollowsOnlyTheFirstContactDownUntilItLifts) {
    struct Touch {
        bool down;
        Contact contact;
        Vector2 point;
    };
    const Contact a = Contact::Finger(3);
    const Contact b = Contact::Finger(7);
    const Contact mouse = Contact::Mouse();
    struct Case {
        const char* what;
        std::vector<Touch> touches;
        int clicks;
    };
    const Case cases[] = {
        {"a mouse click", {{true, mouse, OnButton}, {false, mouse, OnButton}}, 1},
        {"a finger's tap", {{true, a, OnButton}, {false, a, OnButton}}, 1},
        {"a second finger comes and goes while the first taps",
         {{true, a, OnButton}, {true, b, Beside}, {false, b, Beside}, {false, a, OnButton}},
         1},
        {"a second finger taps the button while the first rests beside it",
         {{true, a, Beside}, {true, b, OnButton}, {false, b, OnButton}, {false, a, Beside}},
         0},
        {"a finger taps after the first lifted",
         {{true, a, Beside}, {false, a, Beside}, {true, b, OnButton}, {false, b, OnButton}},
         1},
        {"a finger's tap while the mouse is held beside",
         {{true, mouse, Beside}, {true, a, OnButton}, {false, a, OnButton}, {false, mouse, Beside}},
         0},
        {"a lift that nothing pressed", {{false, a, OnButton}, {false, mouse, OnButton}}, 0},
    };
    for (const Case& c : cases) {
        Driven d;

        for (const Touch& touch : c.touches) {
            if (touch.down) {
                d.driver.Press(touch.contact, touch.point);
            } else {
                d.driver.Release(touch.contact, touch.point);
            }
            d.engine.Frame(0.016f);
        }

        EXPECT_EQ(d.clicks, c.clicks) << c.what;
        EXPECT_EQ(d.engine.Pointer().Held(), nullptr) << c.what;
    }
}

// A new scene's first picture waits while the output makes its textures a share each frame, the
// old picture staying on screen, and is shown in the first frame that finds nothing left to make;
// after MostHeldFrames it is shown whatever is left.
TEST(FrameDriver, ShowsANewSceneOnceItsTexturesAreMade) {
    struct Case {
        const char* what;
        std::deque<double> making;  // the seconds each frame's making takes
        int waited;                 // frames after the build frame that present nothing
    };
    const Case cases[] = {
        {"all made already", {}, 0},
        {"made over three frames", {0.006, 0.006, 0.001}, 3},
        {"never all made", std::deque<double>(100, 0.006), FrameDriver::MostHeldFrames - 1},
    };
    for (const Case& c : cases) {
        Driven d;
        double now = 0.0;
        d.presenter.making = c.making;
        EXPECT_TRUE(d.driver.Frame(now += 0.016)) << c.what;  // the first frame does not wait
        EXPECT_EQ(d.presenter.readied, 0) << c.what;

        d.engine.Scenes().Open("scene.json", std::make_shared<const engine::Json>(
                                                 engine::Json::parse(SceneWithAPicture)));
        EXPECT_FALSE(d.driver.Frame(now += 0.016)) << c.what << ": the build frame";
        for (int i = 0; i < c.waited; ++i) {
            EXPECT_FALSE(d.driver.Frame(now += 0.016)) << c.what << ", frame " << i;
        }
        const int presented = d.presenter.presented;
        EXPECT_TRUE(d.driver.Frame(now += 0.016)) << c.what;
        EXPECT_EQ(d.presenter.presented, presented + 1) << c.what;
        EXPECT_EQ(d.presenter.readied, c.waited + 1) << c.what;
    }
}

// Within a scene, a frame that shows other items and spent a while making their textures (a panel
// opening) is shown in the next frame, at most MostHeldInScene frames later; a quick one, or a
// change that adds no item (a move, a text typed on), is shown at once without asking.
TEST(FrameDriver, ShowsItemsThatTookAWhileToMakeInTheNextFrame) {
    struct Case {
        const char* what;
        bool adds;                  // an item appears, or the button only moves
        std::deque<double> making;  // the seconds each frame's making takes
        int waited;
        int readied;
    };
    const double quick = FrameDriver::InSceneSeconds / 2.0;
    const double slow = FrameDriver::ReadySeconds;
    const Case cases[] = {
        {"a move", false, {slow}, 0, 0},
        {"a quick item", true, {quick}, 0, 1},
        {"a slow item", true, {slow, quick}, 1, 2},
        {"more than a frame's share",
         true,
         {slow, slow, slow, slow},
         FrameDriver::MostHeldInScene,
         FrameDriver::MostHeldInScene},
    };
    for (const Case& c : cases) {
        Driven d;
        double now = 0.0;
        ASSERT_TRUE(d.driver.Frame(now += 0.016)) << c.what;
        d.presenter.making = c.making;
        if (c.adds) {
            d.engine.Scenes().Persistent().CreateObject("Panel").AddComponent<engine::ImageView>();
        } else {
            d.button->GetRect().anchoredPosition = {10.0f, 0.0f};
        }
        for (int i = 0; i < c.waited; ++i) {
            EXPECT_FALSE(d.driver.Frame(now += 0.016)) << c.what << ", frame " << i;
        }
        EXPECT_TRUE(d.driver.Frame(now += 0.016)) << c.what;
        EXPECT_EQ(d.presenter.readied, c.readied) << c.what;
        // Shown: the next change is on its own again.
        d.presenter.making = {slow, quick};
        d.engine.Scenes().Persistent().CreateObject("Another").AddComponent<engine::ImageView>();
        EXPECT_FALSE(d.driver.Frame(now += 0.016)) << c.what;
        EXPECT_TRUE(d.driver.Frame(now += 0.016)) << c.what;
    }
}

TEST(FrameDriver, SaysOnceWhenTheFrameAskedForIsShownWithItsPictures) {
    Driven d;
    bool reached = false;
    int told = 0;
    d.driver.WhenShown([&reached] { return reached; }, [&told] { ++told; });
    double now = 0.0;

    d.driver.Frame(now += 0.016);  // presented, but not the frame asked for
    reached = true;
    d.driver.Frame(now += 0.016);  // the same picture: not presented
    EXPECT_EQ(told, 0);
    d.presenter.complete = false;
    d.driver.Invalidate();
    d.driver.Frame(now += 0.016);  // presented while a picture is on its way
    EXPECT_EQ(told, 0);
    d.presenter.complete = true;
    d.presenter.surface.pictures = 1;
    d.driver.Frame(now += 0.016);
    EXPECT_EQ(told, 1);
    d.driver.Invalidate();
    d.driver.Frame(now += 0.016);
    EXPECT_EQ(told, 1);
}

}  // namespace
