#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Vector.h"

namespace engine {

class FadeGroup;
class Random;
class SceneObject;
class TextLabel;
class TweenCore;

// Owns every running tween and advances them once per frame. Each tween has a target (the scene
// object whose rect it moves, the component it changes, or any value owner the caller names), so
// that the tweens of one thing, or all of them, are killed with one call; killing never completes.
// A tween starts on the next update, reads its start value then, and ends exactly on its end value.
class TweenRegistry {
  public:
    // The ease of every tween that sets none.
    static constexpr Ease DefaultEase = Ease::OutQuad;

    // Shakes draw their randomness from `random`.
    explicit TweenRegistry(Random& random);
    TweenRegistry(const TweenRegistry&) = delete;
    TweenRegistry& operator=(const TweenRegistry&) = delete;
    ~TweenRegistry();

    // The rect of `object`: world position, anchored position (both or the vertical one only),
    // size, scale (which its children follow, unlike its size), rotation about the screen axis.
    Tween MoveTo(SceneObject& object, Vector2 worldPosition, float duration);
    Tween AnchorTo(SceneObject& object, Vector2 anchoredPosition, float duration);
    Tween AnchorYTo(SceneObject& object, float anchoredY, float duration);
    Tween ResizeTo(SceneObject& object, Vector2 size, float duration);
    Tween ScaleTo(SceneObject& object, Vector2 scale, float duration);
    Tween RotateTo(SceneObject& object, float degrees, float duration);
    // Swings the rotation around where it stands and back: `vibrato` swings fading from
    // `strength` degrees; `randomness` (degrees, 0..180) varies each swing through the engine's
    // random draws, 0 makes the shake the same every time.
    Tween ShakeRotation(SceneObject& object, float duration, float strength, int vibrato = 10,
                        float randomness = 90.0f);
    // Travels to `worldPosition` making `jumps` hops of `height` on the way (up the screen).
    Tween JumpTo(SceneObject& object, Vector2 worldPosition, float height, int jumps,
                 float duration);
    Tween FadeTo(FadeGroup& group, float alpha, float duration);
    // Types `text` into the label letter by letter, from the empty text.
    Tween TypeText(TextLabel& label, std::string text, float duration);
    // Calls `onUpdate` with the integer between `from` and `to` at every update, `to` last.
    Tween CountTo(int from, int to, float duration, std::function<void(int)> onUpdate,
                  const void* target = nullptr);
    Tween FloatTo(float from, float to, float duration, std::function<void(float)> setter,
                  const void* target = nullptr);
    Sequence CreateSequence(const void* target = nullptr);

    // Called once per frame by the engine; unscaled tweens take the second delta.
    void Update(float deltaTime, float unscaledDeltaTime);
    // Kills the tweens of `target` (also inside sequences); null names no target.
    void KillTarget(const void* target);
    void KillAll();
    // Running tweens and sequences, not counting the items of sequences.
    std::size_t Count() const;
    bool IsTweening(const void* target) const;

  private:
    template <class Value, class Field>
    Tween RectField(SceneObject& object, Value target, float duration, Field field);
    Tween Add(std::shared_ptr<TweenCore> core);
    void Compact();

    Random& _random;
    std::vector<std::shared_ptr<TweenCore>> _running;
    // Made during an update; they join the running list once it is over.
    std::vector<std::shared_ptr<TweenCore>> _incoming;
    bool _updating = false;
};

}  // namespace engine
