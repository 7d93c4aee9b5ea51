/*
 * Creates the tweens of the game and advances them once per update. Each factory wraps its target
 * in a closure that reads the start value on its first call and writes an interpolated value on
 * later ones; the shared core supplies time and easing. The registry owns the cores and gives out
 * weak handles. While Update walks the running list, new tweens wait in a second list and kills
 * only mark, and Compact merges and sweeps afterwards. Closures hold raw pointers, so tweens must
 * be killed before their target is freed.
 */
#include "engine/tween/TweenRegistry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/io/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TypingText.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979f;

// The end value is returned as is, because the sum could miss it by rounding. Progress beyond 1 is
// allowed and overshoots: from 0 to 10 at 1.1 gives 11.
float Lerp(float from, float to, float p) {
    return p == 1.0f ? to : from + (to - from) * p;
}

Vector2 Lerp(Vector2 from, Vector2 to, float p) {
    return {Lerp(from.x, to.x, p), Lerp(from.y, to.y, p)};
}

// Peaks of a rotation shake, in degrees from the resting angle, one per swing.
std::vector<float> ShakePeaks(Random& random, float strength, int vibrato, float randomness) {
    // At least one swing, so the division below is never by zero and there is a peak to reach.
    const int swings = std::max(1, vibrato);
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<float> peaks(static_cast<std::size_t>(swings));
    for (int i = 0; i < swings; ++i) {
        // Later swings are weaker: strength 10 with 4 swings and no randomness gives 10, -7.5, 5,
        // -2.5.
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(swings);
        // Swings alternate sides; randomness turns each one's direction by up to `spread`.
        float direction = i % 2 == 0 ? 1.0f : -1.0f;
        if (spread > 0.0f) {
            // The cosine keeps only the part of the turned swing that still counts: up to 90
            // degrees it weakens the swing, beyond that it flips its side.
            const float turn = random.Range(-spread, spread) * Pi / 180.0f;
            direction *= std::cos(turn);
        }
        peaks[static_cast<std::size_t>(i)] = strength * fade * direction;
    }
    return peaks;
}

// The offset from the resting angle at progress p: straight lines from rest through the peaks
// back to rest.
float ShakeOffset(const std::vector<float>& peaks, float p) {
    // One segment more than peaks, for the way back to rest. With peaks 10, -7.5, 5, -2.5 there
    // are 5 segments; progress 0.3 lies at 1.5, halfway from 10 to -7.5, which is 1.25.
    const float segments = static_cast<float>(peaks.size() + 1);
    const float at = std::clamp(p, 0.0f, 1.0f) * segments;
    // At progress 1 the position equals the segment count; the limit keeps it in the last segment,
    // whose end is 0.
    const auto index = std::min(static_cast<std::size_t>(at), peaks.size());
    const float from = index == 0 ? 0.0f : peaks[index - 1];
    const float to = index < peaks.size() ? peaks[index] : 0.0f;
    return from + (to - from) * (at - static_cast<float>(index));
}

// Height above the straight path at progress p: `jumps` parabolic hops.
float HopHeight(float height, int jumps, float p) {
    if (jumps <= 0) {
        return 0.0f;
    }
    const float along = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(jumps);
    // Position within the current hop, 0 to 1. The parabola peaks at its middle: height 30 with 2
    // jumps at progress 0.25 gives phase 0.5 and the full 30, and at 0.5 the first hop has landed.
    const float phase = along - std::floor(along);
    return 4.0f * height * phase * (1.0f - phase);
}

}  // namespace

TweenRegistry::TweenRegistry(Random& random) : _random(random) {}

TweenRegistry::~TweenRegistry() = default;

Tween TweenRegistry::Add(std::shared_ptr<TweenCore> core) {
    // Set before the handle goes out, so a SetEase by the caller replaces it.
    core->ease = DefaultEase;
    // Made before the core is moved into a list. The list holds the owning pointer; the handle
    // expires with it.
    Tween handle{std::weak_ptr<TweenCore>(core)};
    (_updating ? _incoming : _running).push_back(std::move(core));
    return handle;
}

Tween TweenRegistry::MoveTo(SceneObject& object, Vector2 worldPosition, float duration) {
    Rect* rect = &object.GetRect();
    return Add(std::make_shared<TweenCore>(
        &object, rect, duration,
        [rect, worldPosition, from = Vector2{}](float p, bool starting) mutable {
            // Read at the start rather than at creation, so a delayed tween sets out from wherever
            // the object is by then. The closure keeps the value for later steps.
            if (starting) {
                from = rect->WorldPosition();
            }
            rect->SetWorldPosition(Lerp(from, worldPosition, p));
        }));
}

// A tween of one field of a rect, from the value it has when the tween starts.
template <class Value, class Field>
Tween TweenRegistry::RectField(SceneObject& object, Value target, float duration, Field field) {
    Rect* rect = &object.GetRect();
    return Add(std::make_shared<TweenCore>(
        &object, rect, duration,
        [rect, target, field, from = Value{}](float p, bool starting) mutable {
            // The field is looked up through the rect on each step, so the same code serves
            // vectors and single floats.
            Value& current = field(*rect);
            if (starting) {
                from = current;
            }
            current = Lerp(from, target, p);
        }));
}

Tween TweenRegistry::AnchorTo(SceneObject& object, Vector2 anchoredPosition, float duration) {
    return RectField(object, anchoredPosition, duration,
                     [](Rect& r) -> Vector2& { return r.anchoredPosition; });
}

// Writes y alone, so another tween or the game may move x meanwhile.
Tween TweenRegistry::AnchorYTo(SceneObject& object, float anchoredY, float duration) {
    return RectField(object, anchoredY, duration,
                     [](Rect& r) -> float& { return r.anchoredPosition.y; });
}

Tween TweenRegistry::ResizeTo(SceneObject& object, Vector2 size, float duration) {
    return RectField(object, size, duration, [](Rect& r) -> Vector2& { return r.size; });
}

Tween TweenRegistry::ScaleTo(SceneObject& object, Vector2 scale, float duration) {
    return RectField(object, scale, duration, [](Rect& r) -> Vector2& { return r.scale; });
}

// Angles are interpolated as plain numbers, without taking the shorter way round: from 350 to 10
// passes through 180.
Tween TweenRegistry::RotateTo(SceneObject& object, float degrees, float duration) {
    return RectField(object, degrees, duration, [](Rect& r) -> float& { return r.eulerAngles.z; });
}

Tween TweenRegistry::ShakeRotation(SceneObject& object, float duration, float strength, int vibrato,
                                   float randomness) {
    Rect* rect = &object.GetRect();
    // The peaks are drawn from the random source now, when the tween is created; the resting angle
    // is read only when it starts.
    return Add(std::make_shared<TweenCore>(
        &object, rect, duration,
        [rect, peaks = ShakePeaks(_random, strength, vibrato, randomness), rest = 0.0f](
            float p, bool starting) mutable {
            if (starting) {
                rest = rect->eulerAngles.z;
            }
            // The end restores the exact resting angle, leaving no rounding drift after repeated
            // shakes.
            rect->eulerAngles.z = p == 1.0f ? rest : rest + ShakeOffset(peaks, p);
        }));
}

Tween TweenRegistry::JumpTo(SceneObject& object, Vector2 worldPosition, float height, int jumps,
                            float duration) {
    Rect* rect = &object.GetRect();
    return Add(std::make_shared<TweenCore>(
        &object, rect, duration,
        [rect, worldPosition, height, jumps, from = Vector2{}](float p, bool starting) mutable {
            if (starting) {
                from = rect->WorldPosition();
            }
            // The straight path may overshoot with the ease, while the hop clamps its progress and
            // so adds no height past the end.
            Vector2 at = Lerp(from, worldPosition, p);
            if (p != 1.0f) {
                at.y -= HopHeight(height, jumps, p);  // y points down: a hop goes up
            }
            rect->SetWorldPosition(at);
        }));
}

// The group is both target and subject, so KillTarget needs the group's address, or the owner set
// on the tween, and not that of the scene object.
Tween TweenRegistry::FadeTo(FadeGroup& group, float alpha, float duration) {
    FadeGroup* faded = &group;
    return Add(std::make_shared<TweenCore>(
        faded, faded, duration, [faded, alpha, from = 0.0f](float p, bool starting) mutable {
            if (starting) {
                from = faded->alpha;
            }
            faded->alpha = Lerp(from, alpha, p);
        }));
}

Tween TweenRegistry::TypeText(TextLabel& label, std::string text, float duration) {
    TextLabel* typed = &label;
    return Add(std::make_shared<TweenCore>(
        typed, typed, duration,
        [typed, steps = TypingText(std::move(text)), shown = std::size_t{0}](
            float p, bool starting) mutable {
            // The end shows the full text whatever the letter count, by passing its whole length.
            if (p == 1.0f) {
                typed->SetTextPrefix(steps.Full(), steps.Full().size());
                return;
            }
            // A hair of slack, so that a letter due exactly now is not lost to rounding.
            const float exact = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(steps.Letters());
            // A product of 2.9999998 thus counts as 3 letters instead of being cut to 2.
            const auto letters = static_cast<std::size_t>(exact + 1e-3f);
            // The label is written only when the count changes. The first call writes regardless,
            // since `shown` begins at 0 and the old text would otherwise stay until the first
            // letter.
            if (starting || letters != shown) {
                shown = letters;
                typed->SetTextPrefix(steps.Full(), steps.Prefix(letters).size());
            }
        }));
}

Tween TweenRegistry::CountTo(int from, int to, float duration, std::function<void(int)> onUpdate,
                             const void* target) {
    return Add(std::make_shared<TweenCore>(
        target, target, duration, [from, to, onUpdate = std::move(onUpdate)](float p, bool) {
            // Worked out in double, so that a wide range neither overflows int nor loses whole
            // numbers to float precision.
            const double value = static_cast<double>(from) + (static_cast<double>(to) - from) * p;
            // Halves round away from zero: 0 to 5 at progress 0.5 is 2.5 and reports 3. The
            // callback runs on every step, even when the number is unchanged.
            const int current = p == 1.0f ? to : static_cast<int>(std::lround(value));
            if (onUpdate) {
                onUpdate(current);
            }
        }));
}

// The setter receives the raw interpolated value, which can pass `to` under an overshooting ease.
Tween TweenRegistry::FloatTo(float from, float to, float duration,
                             std::function<void(float)> setter, const void* target) {
    return Add(std::make_shared<TweenCore>(target, target, duration,
                                           [from, to, setter = std::move(setter)](float p, bool) {
                                               if (setter) {
                                                   setter(Lerp(from, to, p));
                                               }
                                           }));
}

// Adds the core directly rather than through Add, so DefaultEase is not applied to the sequence
// itself, only to tweens made by the other factories.
Sequence TweenRegistry::CreateSequence(const void* target) {
    auto core = std::make_shared<TweenCore>(target);
    std::weak_ptr<TweenCore> handle = core;
    (_updating ? _incoming : _running).push_back(std::move(core));
    return Sequence(std::move(handle));
}

void TweenRegistry::Update(float deltaTime, float unscaledDeltaTime) {
    _updating = true;
    // The list does not change during the loop: new tweens wait in _incoming, kills only mark.
    for (const auto& core : _running) {
        // A tween killed by an earlier callback of this same pass is skipped. A nested one is
        // moved by its sequence and would otherwise advance twice.
        if (core->IsActive() && !core->nested) {
            core->Goto(core->Position() + (core->unscaled ? unscaledDeltaTime : deltaTime));
        }
    }
    _updating = false;
    // Tweens created during the pass join the list here and take their first step in the next
    // update.
    Compact();
}

// Must not run while Update walks the list, since it erases and appends. Dropping a nested core
// here does not end it, as its sequence holds it too.
void TweenRegistry::Compact() {
    std::erase_if(_running, [](const auto& core) { return !core->IsActive() || core->nested; });
    for (auto& core : _incoming) {
        if (core->IsActive() && !core->nested) {
            _running.push_back(std::move(core));
        }
    }
    _incoming.clear();
}

void TweenRegistry::KillTarget(const void* target) {
    // Null would otherwise match tweens created without a target.
    if (target == nullptr) {
        return;
    }
    // Both lists, so that a tween created earlier in the running update is killed as well. Nested
    // ones are reached through their sequence, which passes the kill to its matching items.
    for (const auto* list : {&_running, &_incoming}) {
        for (const auto& core : *list) {
            if (!core->nested) {
                core->KillTarget(target);
            }
        }
    }
    // During an update the marks are enough; Update sweeps when its loop ends.
    if (!_updating) {
        Compact();
    }
}

void TweenRegistry::KillAll() {
    for (const auto* list : {&_running, &_incoming}) {
        for (const auto& core : *list) {
            core->Kill();
        }
    }
    if (!_updating) {
        Compact();
    }
}

// A sequence counts as one, whatever it holds, and tweens marked as killed but not yet swept are
// left out.
std::size_t TweenRegistry::Count() const {
    const auto live = [](const auto& core) { return core->IsActive() && !core->nested; };
    return static_cast<std::size_t>(std::count_if(_running.begin(), _running.end(), live) +
                                    std::count_if(_incoming.begin(), _incoming.end(), live));
}

// Items of a sequence are found through the sequence, and null is never being tweened.
bool TweenRegistry::IsTweening(const void* target) const {
    const auto animates = [target](const auto& core) {
        return !core->nested && core->Animates(target);
    };
    return target != nullptr && (std::any_of(_running.begin(), _running.end(), animates) ||
                                 std::any_of(_incoming.begin(), _incoming.end(), animates));
}

}  // namespace engine
