#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/EasingCurve.h"

namespace engine {

// The state of one running tween or sequence, shared by the registry (or the sequence holding it)
// and the handles the game keeps. Time moves only through Goto; killing only marks, so that a
// callback may kill anything, itself included, while tweens are being advanced.
class TweenCore {
  public:
    // Writes the value at eased progress (0..1, beyond for overshooting eases); `starting` is
    // true on the first call, when the tween reads its start value from its subject.
    using Apply = std::function<void(float progress, bool starting)>;

    TweenCore(const void* target, const void* subject, float duration, Apply apply);
    // A sequence: its duration is the end of its last item.
    explicit TweenCore(const void* target);

    bool IsActive() const { return !_completed && !_killed; }
    bool IsSequence() const { return _sequence; }
    // Delay and duration: how long it takes from the moment it is started.
    float Length() const;
    float Position() const { return _position; }

    // Moves to `time` seconds after the tween was started, running whatever falls due on the way.
    void Goto(float time);
    // Stops without completing; a sequence stops its items as well.
    void Kill();
    // Kills this tween if its target or subject is `target`, or the items of a sequence that
    // match. True when this whole tween was killed.
    bool KillTarget(const void* target);
    // Whether this tween or one of its items animates `target`.
    bool Animates(const void* target) const;

    // Sequence items; the added tween leaves the registry and runs on the sequence's time.
    void Insert(float at, std::shared_ptr<TweenCore> tween);
    void InsertCallback(float at, std::function<void()> callback);
    void AppendInterval(float seconds);
    float SequenceEnd() const;

    float delay = 0.0f;
    float duration = 0.0f;
    Ease ease = Ease::OutQuad;
    EasingCurve curve;
    bool useCurve = false;
    bool unscaled = false;
    bool nested = false;          // held by a sequence rather than by the registry
    const void* owner = nullptr;  // killed with this too (a component), beside target and subject
    std::function<void()> onComplete;

  private:
    struct Item {
        float at = 0.0f;
        std::shared_ptr<TweenCore> tween;  // or else a callback
        std::function<void()> callback;
        bool done = false;
        float EventTime() const { return tween ? at + tween->Length() : at; }
    };

    float Eased(float t) const;
    void Complete();
    void AdvanceSequence(float local);

    const void* _target = nullptr;
    const void* _subject = nullptr;
    Apply _apply;
    bool _sequence = false;
    std::vector<Item> _items;
    float _cursor = 0.0f;  // end of the appended intervals
    float _position = 0.0f;
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
};

}  // namespace engine
