/*
 * Each call locks the weak reference and forwards to the shared core, or does nothing once that
 * core is gone. Appending is inserting at the end as it stands at that moment, so the order of the
 * calls lays out the timeline.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenCore.h"

namespace engine {

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (const auto core = Core()) {
        core->Insert(at, tween.Core());
    }
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (const auto core = Core()) {
        // If the items end at 2 s, a tween of 1 s starts at 2 and the next append lands at 3.
        core->Insert(core->SequenceEnd(), tween.Core());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (const auto core = Core()) {
        core->AppendInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (const auto core = Core()) {
        core->InsertCallback(at, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (const auto core = Core()) {
        core->InsertCallback(core->SequenceEnd(), std::move(callback));
    }
    return *this;
}

}  // namespace engine
