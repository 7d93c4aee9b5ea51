/*
 * Hands out guests from a shuffled pool and refills it from the guests that have arrived.
 * StartFrom stores the handled list, and the first FillPool uses it up, either at once or from
 * Next if files were still loading. Next only looks at the front: the guest stays in the pool
 * until Leave erases it.
 */
#include "core/GuestQueue.h"

#include <algorithm>
#include <utility>

#include "core/Tool.h"

bool GuestQueue::Loaded(Guest guest) {
    if (guest) {
        All.push_back(std::move(guest));
    }
    // Failed files count down too, so one bad file cannot keep the queue waiting.
    if (--_loading == 0 && _isAwaited) {
        _isAwaited = false;
        return true;
    }
    return false;
}

void GuestQueue::StartFrom(std::vector<std::int32_t> handled, Run& run, engine::Random& random) {
    _savedHandled = std::move(handled);
    _pool.clear();
    if (_loading == 0) {
        FillPool(run, random);
    }
}

bool GuestQueue::AwaitLoads() {
    if (_pool.empty() && _loading > 0) {
        _isAwaited = true;  // the first pool leaves out the saved list: it needs every guest
        return true;
    }
    return false;
}

GuestQueue::Guest GuestQueue::Next(Run& run, engine::Random& random) {
    if (_pool.empty() && _savedHandled) {
        FillPool(run, random);
    }
    // Also reached when the saved list covers every loaded guest: the handled list is then emptied
    // and all of them come again.
    if (_pool.empty()) {
        _pool = All;
        run.Handled.clear();
        Tool::MixList(_pool, random);
    }
    return _pool.empty() ? nullptr : _pool.front();
}

void GuestQueue::Leave(const Guest& guest, Run& run) {
    const auto found = std::find(_pool.begin(), _pool.end(), guest);
    if (found != _pool.end()) {
        _pool.erase(found);
    }
    run.Handled.push_back(guest->ID);
}

void GuestQueue::Insert(const std::vector<Guest>& guests, std::int32_t index) {
    const std::int32_t last = static_cast<std::int32_t>(_pool.size()) - 1;
    // With three guests, index 5 becomes 2, just before the last; an empty pool gives last = -1,
    // raised to 0.
    const std::int32_t at = index < 0 ? 0 : std::max(0, std::min(index, last));
    _pool.insert(_pool.begin() + at, guests.begin(), guests.end());
}

void GuestQueue::FillPool(Run& run, engine::Random& random) {
    const std::vector<std::int32_t> handled = _savedHandled.value_or(std::vector<std::int32_t>{});
    _savedHandled.reset();
    _pool.clear();
    for (const auto& guest : All) {
        if (std::find(handled.begin(), handled.end(), guest->ID) == handled.end()) {
            _pool.push_back(guest);
        }
    }
    run.Handled = handled;
    Tool::MixList(_pool, random);
}
