/*
 * Each call locks the weak reference for its own length and reads or writes the shared core
 * directly, so a setting counts from the next time the core is advanced. When the core is gone,
 * setters still return the handle for chaining.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenCore.h"

namespace engine {

void Tween::Kill() {
    if (const auto core = Core()) {
        core->Kill();
    }
}

bool Tween::IsActive() const {
    const auto core = Core();
    return core && core->IsActive();
}

float Tween::Duration() const {
    const auto core = Core();
    return core && core->IsActive() ? core->Length() : 0.0f;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // A completed core may stay in a list for a while; a callback stored in it then would never
    // run.
    if (const auto core = Core(); core && core->IsActive()) {
        core->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (const auto core = Core()) {
        core->ease = ease;
        // The flag decides which ease is read, so the last SetEase call wins.
        core->useCurve = false;
    }
    return *this;
}

Tween& Tween::SetEase(const EasingCurve& curve) {
    if (const auto core = Core()) {
        core->curve = curve;
        core->useCurve = true;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (const auto core = Core()) {
        core->unscaled = unscaled;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (const auto core = Core()) {
        core->delay = std::max(0.0f, seconds);
    }
    return *this;
}

Tween& Tween::SetOwner(const void* owner) {
    if (const auto core = Core()) {
        core->owner = owner;
    }
    return *this;
}

}  // namespace engine
