/*
 * Runs tweens against a live engine and checks end values, easing, killing, time scale, delay,
 * typing, jumps and shakes. Most tests build a Stage, start tweens through its registry, advance
 * it with Frames and then read the object, a local written by a callback, or the tween's handle.
 * Frames goes through Engine::Frame, so the engine's time scale applies as well. The shake test
 * builds engines of its own, because it varies the seed.
 */
#include "engine/tween/TweenRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/io/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/EasingCurve.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/TextLabel.h"

namespace {

// The draws of a registry made without an engine.
engine::Random& Draws() {
    static engine::Random random(1);
    return random;
}

using engine::Ease;
using engine::Engine;
using engine::SceneObject;
using engine::Tween;
using engine::TweenRegistry;
using engine::Vector2;

// An engine with one object in its persistent scene.
struct Stage {
    // The engine has to be declared first: members initialise in this order, and the two
    // references below come from it.
    Engine engine{QuietOptions()};
    SceneObject& object = engine.Scenes().Persistent().CreateObject("Mover");
    TweenRegistry& tweens = engine.Tweens();

    void Frames(int count, float delta) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(delta);
        }
    }
};

bool Near(Vector2 a, Vector2 b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
}

// Code points in a UTF-8 text, or -1 when it ends inside a letter.
int CodePoints(const std::string& text) {
    // Steps from lead byte to lead byte, one count a letter, so the text must begin at a letter.
    // The four bytes of "Ёж" give 2; cut to three, the second letter would end at byte 4 of 3 and
    // the result is -1.
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + length > text.size()) {
            return -1;
        }
        i += length;
    }
    return count;
}

TEST(TweenRegistry, EveryKindEndsExactlyOnItsEndValue) {
    struct Case {
        const char* kind;
        std::function<Tween(Stage&)> start;
        std::function<bool(Stage&)> atEnd;
    };
    const Case cases[] = {
        {"move",
         [](Stage& s) {
             return s.tweens.MoveTo(s.object, {300.3f, 700.7f}, 1.0f);
         },
         [](Stage& s) {
             return Near(s.object.GetRect().WorldPosition(), {300.3f, 700.7f});
         }},
        {"anchor",
         [](Stage& s) {
             return s.tweens.AnchorTo(s.object, {-3.3f, 7.7f}, 1.0f);
         },
         [](Stage& s) {
             return s.object.GetRect().anchoredPosition == Vector2{-3.3f, 7.7f};
         }},
        {"anchor y", [](Stage& s) { return s.tweens.AnchorYTo(s.object, 0.1f, 1.0f); },
         [](Stage& s) {
             return s.object.GetRect().anchoredPosition == Vector2{0.0f, 0.1f};
         }},
        {"resize",
         [](Stage& s) {
             return s.tweens.ResizeTo(s.object, {33.3f, 0.7f}, 1.0f);
         },
         [](Stage& s) {
             return s.object.GetRect().size == Vector2{33.3f, 0.7f};
         }},
        {"scale",
         [](Stage& s) {
             // 0.3 has no exact binary form, so computing start + (end - start) could miss it by a
             // rounding step, which the == below would show.
             return s.tweens.ScaleTo(s.object, {0.3f, 2.5f}, 1.0f);
         },
         [](Stage& s) {
             return s.object.GetRect().scale == Vector2{0.3f, 2.5f};
         }},
        {"rotate", [](Stage& s) { return s.tweens.RotateTo(s.object, 12.3f, 1.0f); },
         [](Stage& s) { return s.object.GetRect().eulerAngles.z == 12.3f; }},
        {"shake", [](Stage& s) { return s.tweens.ShakeRotation(s.object, 1.0f, 45.0f, 7, 90.0f); },
         [](Stage& s) { return s.object.GetRect().eulerAngles.z == 0.0f; }},
        {"jump",
         [](Stage& s) {
             return s.tweens.JumpTo(s.object, {10.1f, 20.2f}, 35.0f, 5, 1.0f);
         },
         [](Stage& s) {
             return Near(s.object.GetRect().WorldPosition(), {10.1f, 20.2f});
         }},
        {"fade",
         [](Stage& s) {
             return s.tweens.FadeTo(s.object.AddComponent<engine::FadeGroup>(), 0.3f, 1.0f);
         },
         [](Stage& s) { return s.object.GetComponent<engine::FadeGroup>()->alpha == 0.3f; }},
        {"type",
         [](Stage& s) {
             return s.tweens.TypeText(s.object.AddComponent<engine::TextLabel>(), "Ёж", 1.0f);
         },
         [](Stage& s) { return s.object.GetComponent<engine::TextLabel>()->Text() == "Ёж"; }},
    };
    for (const auto& c : cases) {
        // OutBack and OutElastic swing past the end value on the way, so a tween that merely
        // stopped near its end would show.
        for (const Ease ease : {Ease::OutQuad, Ease::OutBack, Ease::OutElastic}) {
            Stage stage;
            bool completed = false;
            c.start(stage).SetEase(ease).OnComplete([&] { completed = true; });

            stage.Frames(4, 0.3f);  // 1.2 s: the last frame overshoots the end

            EXPECT_TRUE(completed) << c.kind;
            EXPECT_TRUE(c.atEnd(stage)) << c.kind << " with " << engine::EaseName(ease);
            EXPECT_EQ(stage.tweens.Count(), 0u) << c.kind;
        }
    }
}

TEST(TweenRegistry, UsesTheDefaultEaseUnlessTold) {
    Stage stage;
    // Sized up front, as the callbacks write by index.
    std::vector<float> values(3, 0.0f);
    stage.tweens.FloatTo(0, 1, 1.0f, [&](float v) { values[0] = v; });
    stage.tweens.FloatTo(0, 1, 1.0f, [&](float v) { values[1] = v; }).SetEase(Ease::Linear);
    std::vector<std::string> problems;
    const auto curve = engine::EasingCurve::FromJson(
        nlohmann::ordered_json::parse(R"({"keys": [[0,0],[0.5,0.1],[1,1]]})"), problems);
    stage.tweens.FloatTo(0, 1, 1.0f, [&](float v) { values[2] = v; }).SetEase(curve);

    // Half of the 1 s: OutQuad gives 1 - 0.5 * 0.5 = 0.75, linear 0.5, and the curve has a key at
    // 0.5 with the value 0.1.
    stage.Frames(1, 0.5f);

    EXPECT_EQ(TweenRegistry::DefaultEase, Ease::OutQuad);
    EXPECT_EQ(values, (std::vector<float>{0.75f, 0.5f, 0.1f}));
}

TEST(TweenRegistry, KillingNeverCompletes) {
    Stage stage;
    int completions = 0;
    float value = 0.0f;
    Tween tween = stage.tweens.FloatTo(0, 1, 1.0f, [&](float v) { value = v; }).OnComplete([&] {
        ++completions;
    });
    Tween other = stage.tweens.FloatTo(0, 1, 1.0f, nullptr).OnComplete([&] { ++completions; });
    stage.Frames(1, 0.5f);
    const float valueWhenKilled = value;

    // One is stopped through its handle, the other through the registry; neither route may call
    // OnComplete.
    tween.Kill();
    stage.tweens.KillAll();
    // 2 s more, enough to finish both 1 s tweens had either survived.
    stage.Frames(4, 0.5f);

    EXPECT_EQ(completions, 0);
    EXPECT_EQ(value, valueWhenKilled);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(stage.tweens.Count(), 0u);
}

TEST(TweenRegistry, KillTargetLeavesOtherTargetsRunning) {
    Stage stage;
    SceneObject& bystander = stage.engine.Scenes().Persistent().CreateObject("Bystander");
    auto& label = stage.object.AddComponent<engine::TextLabel>();
    Tween move = stage.tweens.MoveTo(stage.object, {0, 0}, 1.0f);
    Tween typing = stage.tweens.TypeText(label, "abc", 1.0f);
    Tween resize = stage.tweens.ResizeTo(stage.object, {1, 1}, 1.0f);
    Tween away = stage.tweens.MoveTo(bystander, {0, 0}, 1.0f);

    stage.tweens.KillTarget(&stage.object);
    // Read between the kills, because the next one stops the typing.
    const bool typingAfterObject = typing.IsActive();
    stage.tweens.KillTarget(&label);
    // A null target must not match the tweens that are left: away still runs below.
    stage.tweens.KillTarget(nullptr);

    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(resize.IsActive());
    EXPECT_TRUE(typingAfterObject) << "a component is a target of its own";
    EXPECT_FALSE(typing.IsActive());
    EXPECT_TRUE(away.IsActive());
    EXPECT_TRUE(stage.tweens.IsTweening(&bystander));
    EXPECT_FALSE(stage.tweens.IsTweening(&stage.object));
}

TEST(TweenRegistry, TheRectNamesTheSameTweensAsItsObject) {
    Stage stage;
    Tween move = stage.tweens.MoveTo(stage.object, {0, 0}, 1.0f);

    // The tween was started with the object, yet it must also be found through the object's rect.
    stage.tweens.KillTarget(&stage.object.GetRect());

    EXPECT_FALSE(move.IsActive());
}

TEST(TweenRegistry, DestroyingAnObjectKillsTheTweensOfItAndOfItsComponents) {
    Stage stage;
    SceneObject& child = stage.object.CreateChild("Child");
    auto& fade = child.AddComponent<engine::FadeGroup>();
    SceneObject& bystander = stage.engine.Scenes().Persistent().CreateObject("Bystander");
    int completions = 0;
    // One counter for all four tweens, so the final 1 shows that three of them stayed silent.
    const auto count = [&] { ++completions; };
    Tween ownMove = stage.tweens.MoveTo(stage.object, {0, 0}, 1.0f).OnComplete(count);
    Tween childFade = stage.tweens.FadeTo(fade, 0.0f, 1.0f).OnComplete(count);
    engine::Sequence sequence = stage.tweens.CreateSequence();
    sequence.Append(stage.tweens.RotateTo(child, 90, 1.0f).OnComplete(count));
    Tween away = stage.tweens.MoveTo(bystander, {0, 0}, 1.0f).OnComplete(count);
    stage.Frames(1, 0.25f);

    // The child and its FadeGroup go with the parent, and their tweens must stop even when one
    // runs as an item of a sequence. From here on the test asks only handles, not the destroyed
    // objects.
    stage.object.Destroy();
    // Brings the total to 1.75 s, past the 1 s that each of these tweens lasts.
    stage.Frames(6, 0.25f);

    EXPECT_FALSE(ownMove.IsActive());
    EXPECT_FALSE(childFade.IsActive());
    EXPECT_EQ(completions, 1) << "only the bystander's move completes";
    EXPECT_FALSE(away.IsActive());
}

TEST(TweenRegistry, TweenKilledFromAnotherTweensCallbackStaysDead) {
    Stage stage;
    std::vector<std::string> journal;
    Tween later =
        stage.tweens.FloatTo(0, 1, 1.0f, nullptr).OnComplete([&] { journal.push_back("later"); });
    // Declared before it is assigned, because the callback refers to the handle and uses it when
    // it fires.
    Tween earlier;
    earlier = stage.tweens.FloatTo(0, 1, 0.5f, nullptr).OnComplete([&] {
        journal.push_back("earlier");
        later.Kill();
        earlier.Kill();  // already complete: harmless
        // Starting a tween while the registry is updating must work: made at 0.5 s and 0.5 s long,
        // it has ended by the 1.5 s that the frames cover.
        stage.tweens.FloatTo(0, 1, 0.5f, nullptr).OnComplete([&] {
            journal.push_back("made in a callback");
        });
    });
    Tween selfKilling;
    selfKilling =
        stage.tweens
            .CountTo(0, 3, 0.5f,
                     [&](int v) {
                         // At 0.25 s the default ease gives 3 * 0.75 = 2.25, so 3 first comes at
                         // 0.5 s, in the same update that would go on to complete the count. The
                         // kill has to be noticed between the two.
                         if (v == 3) {
                             selfKilling.Kill();  // from its own update, before completion
                         }
                     })
            .OnComplete([&] { journal.push_back("self"); });

    stage.Frames(6, 0.25f);

    EXPECT_EQ(journal, (std::vector<std::string>{"earlier", "made in a callback"}));
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(stage.tweens.Count(), 0u);
}

TEST(TweenRegistry, KillAllFromACallbackStopsEverythingThatFrame) {
    Stage stage;
    int completions = 0;
    // All three are due in the first frame of 0.25 s. A count of 1 needs the first one made to be
    // updated first, and its KillAll to silence the other two within that same frame.
    stage.tweens.FloatTo(0, 1, 0.25f, nullptr).OnComplete([&] {
        ++completions;
        stage.tweens.KillAll();
    });
    stage.tweens.FloatTo(0, 1, 0.25f, nullptr).OnComplete([&] { ++completions; });
    engine::Sequence sequence = stage.tweens.CreateSequence();
    sequence.AppendInterval(0.25f).OnComplete([&] { ++completions; });

    stage.Frames(3, 0.25f);

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(stage.tweens.Count(), 0u);
}

TEST(TweenRegistry, TimeScaleZeroFreezesScaledTweensOnly) {
    Stage stage;
    float scaled = 0.0f;
    float unscaled = 0.0f;
    bool unscaledDone = false;
    Tween frozen = stage.tweens.FloatTo(0, 1, 1.0f, [&](float v) { scaled = v; });
    stage.tweens.FloatTo(0, 1, 1.0f, [&](float v) { unscaled = v; })
        .SetUnscaled(true)
        .OnComplete([&] { unscaledDone = true; });
    engine::Sequence overlay = stage.tweens.CreateSequence();
    overlay.AppendInterval(1.0f).SetUnscaled(true);
    // Tweens on scaled time now stand still, while unscaled ones still get 0.5 s a frame, 1.5 s in
    // all.
    stage.engine.Time().SetTimeScale(0.0f);

    stage.Frames(3, 0.5f);

    EXPECT_EQ(scaled, 0.0f);
    EXPECT_TRUE(frozen.IsActive());
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_TRUE(unscaledDone);
    EXPECT_FALSE(overlay.IsActive());

    stage.engine.Time().SetTimeScale(1.0f);
    // Two frames of 0.5 s make exactly the tween's full second, so the frozen time must not have
    // cost it anything.
    stage.Frames(2, 0.5f);

    EXPECT_EQ(scaled, 1.0f);
}

TEST(TweenRegistry, CountStartedFromTheShownNumberContinuesFromThere) {
    // A money counter: each change kills the running count and counts on from what it shows.
    Stage stage;
    int wallet = 0;  // the counter's owner, as a target
    std::vector<int> shown{0};
    const auto change = [&](int to) {
        // Kill before starting: the new count has the same target, so a kill afterwards would stop
        // it too.
        stage.tweens.KillTarget(&wallet);
        stage.tweens.CountTo(
            shown.back(), to, 1.0f, [&](int v) { shown.push_back(v); }, &wallet);
    };

    change(100);
    // 0.5 s of the default ease: 100 * 0.75 puts the count at 75 when it is interrupted.
    stage.Frames(2, 0.25f);
    const int interrupted = shown.back();
    change(-20);
    stage.Frames(5, 0.25f);

    EXPECT_GT(interrupted, 0);
    EXPECT_LT(interrupted, 100);
    EXPECT_EQ(shown.back(), -20);
    EXPECT_EQ(stage.tweens.Count(), 0u);
    // Entry 0 is the initial 0, and entries 1 and 2 come from the two frames of the first count.
    // Entry 3 is thus the first of the second count, compared with the number it took over.
    for (std::size_t i = 3; i < shown.size(); ++i) {
        EXPECT_LE(shown[i], shown[i - 1]) << "the second count runs down from " << interrupted;
    }
}

TEST(TweenRegistry, TypingShowsWholeLettersAndWholeTagsAtEveryStep) {
    const std::string texts[] = {"Привет, мир", "<color=#ff0000>Привет</color>, <b>мир</b>"};
    for (const auto& text : texts) {
        Stage stage;
        auto& label = stage.object.AddComponent<engine::TextLabel>();
        // Leftover text that the first step must replace: a step that still held it would not be a
        // prefix of the new text.
        label.SetText("old");
        // Eleven letters, one every frame.
        stage.tweens.TypeText(label, text, 11 * 0.125f).SetEase(Ease::Linear);

        std::vector<std::string> steps;
        for (int i = 0; i < 11; ++i) {
            // 0.125 is exact in binary, so the frame times add up without rounding and each frame
            // lands on the next letter.
            stage.Frames(1, 0.125f);
            steps.push_back(label.Text());
        }

        // "П" takes two bytes in UTF-8. In the tagged text the whole opening colour tag comes
        // before it, and nothing may follow it yet.
        EXPECT_EQ(steps.front().substr(steps.front().size() - 2), "П") << text;
        EXPECT_EQ(steps.back(), text);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const std::string& step = steps[i];
            EXPECT_EQ(text.compare(0, step.size(), step), 0) << step;
            EXPECT_NE(CodePoints(step), -1) << "half a letter: " << step;
            EXPECT_EQ(std::count(step.begin(), step.end(), '<'),
                      std::count(step.begin(), step.end(), '>'))
                << "half a tag: " << step;
            if (i > 0) {
                EXPECT_GT(step.size(), steps[i - 1].size()) << "one letter per step";
            }
        }
    }
}

TEST(TweenRegistry, JumpHopsUpTheScreenOnTheWay) {
    Stage stage;
    engine::Rect& rect = stage.object.GetRect();
    rect.SetWorldPosition({100.0f, 500.0f});
    // Two hops of 0.5 s: linear ease and frames of 0.25 s sample each hop's top and landing. y
    // runs down the screen, so a hop of 35 shows as 500 - 35 = 465, while x covers its 200 evenly,
    // 50 a frame.
    stage.tweens.JumpTo(stage.object, {300.0f, 500.0f}, 35.0f, 2, 1.0f).SetEase(Ease::Linear);

    std::vector<Vector2> path;
    for (int i = 0; i < 4; ++i) {
        stage.Frames(1, 0.25f);
        path.push_back(rect.WorldPosition());
    }

    const std::vector<Vector2> expected{{150, 465}, {200, 500}, {250, 465}, {300, 500}};
    ASSERT_EQ(path.size(), expected.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_NEAR(path[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(path[i].y, expected[i].y, 1e-3f) << i;
    }
}

TEST(TweenRegistry, ShakeSwingsBothWaysFadingAndIsRepeatableWithoutRandomness) {
    // Builds a whole engine per call, since the seed is an engine option, and returns the head's
    // angle after each of five frames, which cover the 1 s shake.
    const auto angles = [](float randomness, std::uint32_t seed) {
        engine::EngineOptions options = QuietOptions();
        options.seed = seed;
        Engine e(options);
        SceneObject& head = e.Scenes().Persistent().CreateObject("Head");
        // A start angle other than 0 shows that the swings go around it and end on it.
        head.GetRect().eulerAngles.z = 10.0f;
        e.Tweens().ShakeRotation(head, 1.0f, 45.0f, 4, randomness).SetEase(Ease::Linear);
        std::vector<float> seen;
        for (int i = 0; i < 5; ++i) {
            e.Frame(0.2f);
            seen.push_back(head.GetRect().eulerAngles.z);
        }
        return seen;
    };

    const auto plain = angles(0.0f, 1);
    const auto random1 = angles(90.0f, 1);
    const auto random2 = angles(90.0f, 2);

    // Offsets from the start angle of 10 are 45 * (1 - k / 4) with alternating sign: 45, -33.75,
    // 22.5, -11.25, 0. The frames of 0.2 s meet the four swings at their peaks and then the
    // return.
    const std::vector<float> expected{55.0f, -23.75f, 32.5f, -1.25f, 10.0f};
    ASSERT_EQ(plain.size(), expected.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_NEAR(plain[i], expected[i], 1e-3f) << i;
    }
    EXPECT_EQ(plain, angles(0.0f, 2)) << "no randomness: the seed does not matter";
    EXPECT_NE(random1, random2);
    EXPECT_EQ(random1.back(), 10.0f);
    for (float a : random1) {
        // Randomness may change a swing but not take it further than the strength of 45 from the
        // start angle.
        EXPECT_LE(std::abs(a - 10.0f), 45.0f + 1e-3f);
    }
}

TEST(TweenRegistry, DelayPostponesTheStartAndItsStartValue) {
    Stage stage;
    engine::Rect& rect = stage.object.GetRect();
    stage.tweens.AnchorTo(stage.object, {100.0f, 0.0f}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    stage.Frames(1, 0.25f);
    rect.anchoredPosition = {50.0f, 0.0f};  // moved before the tween starts

    stage.Frames(2, 0.25f);  // 0.25 s into the tween itself

    // Linear from the position at the delay's end: 50 + (100 - 50) * 0.25 = 62.5. A start value
    // taken when the tween was made, at 0, would give 25.
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 62.5f);
}

TEST(TweenRegistry, HandlesOutliveTheirTweensHarmlessly) {
    Tween empty;
    Tween outlived;
    {
        // The registry dies with this block while both handles live on.
        TweenRegistry tweens(Draws());
        outlived = tweens.FloatTo(0, 1, 1.0f, nullptr);
    }

    empty.Kill();
    outlived.Kill();
    // The setters return a handle even with no tween behind it, so a chain keeps working and does
    // nothing.
    outlived.OnComplete([] {}).SetEase(Ease::InQuad).SetDelay(1).SetUnscaled(true);

    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(outlived.IsActive());
    EXPECT_EQ(outlived.Duration(), 0.0f);
}

}  // namespace
