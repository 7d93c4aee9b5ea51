/*
 * Takes one tween or sequence to an absolute time. Goto removes the delay, then either applies
 * eased progress or passes the local time to AdvanceSequence, which calls Goto on the items; both
 * paths finish in Complete. Ending is only a flag, tested again after callbacks, since these may
 * kill the core that is being advanced.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <utility>

namespace engine {

TweenCore::TweenCore(const void* target, const void* subject, float duration_, Apply apply)
    : duration(std::max(0.0f, duration_)),
      _target(target),
      _subject(subject),
      _apply(std::move(apply)) {}

TweenCore::TweenCore(const void* target) : _target(target), _subject(target), _sequence(true) {}

float TweenCore::Length() const {
    return delay + (_sequence ? SequenceEnd() : duration);
}

float TweenCore::Eased(float t) const {
    return useCurve ? curve.Evaluate(t) : EaseValue(ease, t);
}

void TweenCore::Goto(float time) {
    if (!IsActive()) {
        return;
    }
    _position = time;
    // During the delay _started stays false, so the start value is read only once the wait is
    // over.
    if (time < delay) {
        return;
    }
    if (_sequence) {
        _started = true;
        AdvanceSequence(time - delay);
        return;
    }
    // Taken before the flag is set, so one apply call gets true even when the first step already
    // passes the end.
    const bool starting = !_started;
    _started = true;
    // With a delay of 1 and a duration of 2, time 2 gives 0.5. A zero duration ends at once
    // instead of dividing by zero.
    const float t = duration > 0.0f ? (time - delay) / duration : 1.0f;
    if (t >= 1.0f) {
        // The end is exact, whatever the ease gives at 1.
        if (_apply) {
            _apply(1.0f, starting);
        }
        Complete();
        return;
    }
    if (_apply) {
        _apply(Eased(t), starting);
    }
}

void TweenCore::AdvanceSequence(float local) {
    // What falls due runs in time order (ties in the order it was added): tween ends, callbacks.
    for (;;) {
        Item* due = nullptr;
        // The scan begins again after each event because a callback may add items or change
        // lengths. With a tween ending at 1 and a callback at 0.5, a step to 1.2 runs the callback
        // first.
        for (Item& item : _items) {
            if (!item.done && item.EventTime() <= local &&
                (due == nullptr || item.EventTime() < due->EventTime())) {
                due = &item;
            }
        }
        if (due == nullptr) {
            break;
        }
        // Marked before anything runs: an insertion can reallocate the vector and leave this
        // pointer dangling.
        due->done = true;
        if (due->tween) {
            const std::shared_ptr<TweenCore> tween = due->tween;  // a callback may add items
            tween->Goto(tween->Length());
        } else {
            // Fires once, so it can be moved out; the items may grow while it runs.
            const std::function<void()> callback = std::move(due->callback);
            if (callback) {
                callback();
            }
        }
        if (!IsActive()) {
            return;
        }
    }
    // Indexed, since a callback inside Goto may grow the vector. The reference to the tween stays
    // valid because items hold it by pointer and are not removed.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (!_items[i].done && _items[i].tween && _items[i].at <= local) {
            TweenCore& tween = *_items[i].tween;
            tween.Goto(local - _items[i].at);
            if (!IsActive()) {
                return;
            }
        }
    }
    // Measured after the callbacks, so items they add prolong the sequence. An empty one completes
    // on its first step past the delay.
    if (local >= SequenceEnd()) {
        Complete();
    }
}

void TweenCore::Complete() {
    if (!IsActive()) {
        return;  // killed by its own update
    }
    _completed = true;
    // Moved out first: the callback may set a new one on this very tween.
    std::function<void()> callback = std::move(onComplete);
    onComplete = nullptr;
    if (callback) {
        callback();
    }
}

void TweenCore::Kill() {
    if (!IsActive()) {
        return;
    }
    _killed = true;
    for (Item& item : _items) {
        if (item.tween) {
            item.tween->Kill();
        }
    }
}

bool TweenCore::KillTarget(const void* target) {
    if (!IsActive()) {
        return false;
    }
    // Null would match a core that has no owner, so the caller must rule it out first, as the
    // registry does.
    if (target == _target || target == _subject || target == owner) {
        Kill();
        return true;
    }
    for (Item& item : _items) {
        if (item.tween) {
            item.tween->KillTarget(target);
        }
    }
    return false;
}

bool TweenCore::Animates(const void* target) const {
    if (!IsActive()) {
        return false;
    }
    if (target == _target || target == _subject) {
        return true;
    }
    return std::any_of(_items.begin(), _items.end(), [target](const Item& item) {
        return item.tween && item.tween->Animates(target);
    });
}

void TweenCore::Insert(float at, std::shared_ptr<TweenCore> tween) {
    // A nested tween is refused, so it cannot be advanced by two sequences.
    if (!_sequence || !IsActive() || !tween || tween.get() == this || tween->nested ||
        !tween->IsActive()) {
        return;
    }
    tween->nested = true;
    _items.push_back({std::max(0.0f, at), std::move(tween), {}, false});
}

void TweenCore::InsertCallback(float at, std::function<void()> callback) {
    if (!_sequence || !IsActive()) {
        return;
    }
    _items.push_back({std::max(0.0f, at), nullptr, std::move(callback), false});
}

void TweenCore::AppendInterval(float seconds) {
    if (_sequence && IsActive()) {
        _cursor = SequenceEnd() + std::max(0.0f, seconds);
    }
}

float TweenCore::SequenceEnd() const {
    // Item lengths are read afresh, so a later change of an item's delay moves the end. Killed
    // items still take up their time.
    float end = _cursor;
    for (const Item& item : _items) {
        end = std::max(end, item.EventTime());
    }
    return end;
}

}  // namespace engine
