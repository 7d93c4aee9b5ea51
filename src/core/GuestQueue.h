#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/GuestCFG.h"
#include "core/Run.h"

namespace engine {
class Random;
}

// The night's guest queue: every guest loaded, the pool of those still to come (the next
// first), and the run's list of handled guests that a pool filled from a save leaves out. The
// run never runs out of guests: an empty pool is every guest again, in a new order (drawn from
// the engine's generator, `random`).
class GuestQueue {
  public:
    using Guest = std::shared_ptr<const GuestCFG>;

    // Every guest loaded so far, in order of arrival.
    std::vector<Guest> All;

    // `count` guest files are loading; the first pool waits for the last of them.
    void ExpectLoads(std::size_t count) { _loading = count; }
    // One guest file has loaded (`guest` is empty when it failed). True when it was the last and
    // a guest was asked for meanwhile: that guest should come now.
    bool Loaded(Guest guest);

    // The pool to come leaves out the guests `handled` by the run (a save's list, or none for a
    // new run); filled at once when every guest has loaded, else once the last has.
    void StartFrom(std::vector<std::int32_t> handled, Run& run, engine::Random& random);
    // True, and the guest is awaited, when the pool is empty while guests are still loading.
    bool AwaitLoads();
    // The guest to come next, the pool refilled first when it is empty; none before any guest
    // has loaded.
    Guest Next(Run& run, engine::Random& random);
    // The guest has been judged: it leaves the pool and joins the run's handled guests.
    void Leave(const Guest& guest, Run& run);

    // The pool becomes `guests` (the guided night's).
    void Replace(const std::vector<Guest>& guests) { _pool = guests; }
    // Puts `guests` in at `index`: never behind the last guest, into an empty pool at the front.
    void Insert(const std::vector<Guest>& guests, std::int32_t index);
    void Clear() { _pool.clear(); }
    const std::vector<Guest>& Pool() const { return _pool; }

  private:
    // The pool from every loaded guest but the saved list, which it uses up; that list becomes
    // the run's handled guests.
    void FillPool(Run& run, engine::Random& random);

    std::vector<Guest> _pool;
    std::size_t _loading = 0;
    std::optional<std::vector<std::int32_t>> _savedHandled;
    bool _isAwaited = false;
};
