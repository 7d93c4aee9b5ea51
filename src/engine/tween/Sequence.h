#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A handle to a tween sequence: tweens and callbacks placed on one timeline. Its duration is the
// end of its last item; killing it kills its items without completing any of them.
class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<TweenCore> core) : Tween(std::move(core)) {}

    // Places `tween` to start `at` seconds into the sequence; it leaves the registry's own list.
    Sequence& Insert(float at, const Tween& tween);
    // Places `tween` at the current end of the sequence.
    Sequence& Append(const Tween& tween);
    // Moves the end of the sequence `seconds` later.
    Sequence& AppendInterval(float seconds);
    Sequence& InsertCallback(float at, std::function<void()> callback);
    Sequence& AppendCallback(std::function<void()> callback);

    Sequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
    Sequence& SetUnscaled(bool unscaled) {
        Tween::SetUnscaled(unscaled);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
};

}  // namespace engine
