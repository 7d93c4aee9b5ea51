#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/EasingCurve.h"

namespace engine {

class TweenCore;

// A handle to a running tween, kept in fields to kill it or to read whether it still runs.
// Handles of finished or killed tweens (or empty ones) are harmless: every call does nothing.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : _core(std::move(core)) {}

    // Stops without completing: the completion callback does not run.
    void Kill();
    bool IsActive() const;
    // Delay plus duration, in seconds; 0 for a tween that no longer runs.
    float Duration() const;

    // Runs once when the tween reaches its end (not when it is killed).
    Tween& OnComplete(std::function<void()> callback);
    Tween& SetEase(Ease ease);
    Tween& SetEase(const EasingCurve& curve);
    // Runs on unscaled time, for what moves while the time scale is 0. Ignored inside a sequence,
    // which gives its items its own time.
    Tween& SetUnscaled(bool unscaled);
    // Waits this long before starting; the start value is read when it starts.
    Tween& SetDelay(float seconds);
    // One more key by which the tween is killed, beside its target: the component it belongs to.
    Tween& SetOwner(const void* owner);

  protected:
    friend class Sequence;
    std::shared_ptr<TweenCore> Core() const { return _core.lock(); }

    std::weak_ptr<TweenCore> _core;
};

}  // namespace engine
