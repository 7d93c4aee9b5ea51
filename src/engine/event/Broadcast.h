#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/event/Connection.h"

namespace engine {

// A multicast callback: subscribers run synchronously in subscription order; a change to the
// subscriber list during a broadcast takes effect from the next broadcast.
//
// Components listen through `Component::Listen`, which ties the subscription to their life. The
// bare `Subscribe` / `Unsubscribe` pair is for the engine and tests; `Connect` gives a scoped
// connection that ends with its handle, even when the broadcast has gone first.
template <class... Args>
class Broadcast {
  public:
    using Token = std::uint64_t;

    Broadcast() = default;
    Broadcast(const Broadcast&) = delete;
    Broadcast& operator=(const Broadcast&) = delete;

    Token Subscribe(std::function<void(Args...)> handler) {
        const Token token = _state->nextToken++;
        _state->entries.push_back(
            {token, std::make_shared<std::function<void(Args...)>>(std::move(handler))});
        return token;
    }
    void Unsubscribe(Token token) { _state->Remove(token); }
    [[nodiscard]] Connection Connect(std::function<void(Args...)> handler) {
        const Token token = Subscribe(std::move(handler));
        std::weak_ptr<State> state = _state;
        return Connection([state, token] {
            if (const auto alive = state.lock()) {
                alive->Remove(token);
            }
        });
    }
    void Clear() { _state->entries.clear(); }
    bool HasSubscribers() const { return !_state->entries.empty(); }
    std::size_t Count() const { return _state->entries.size(); }

    void Invoke(Args... args) const {
        if (_state->entries.empty()) {
            return;
        }
        const std::vector<Entry> snapshot = _state->entries;
        for (const Entry& entry : snapshot) {
            (*entry.handler)(args...);
        }
    }

  private:
    struct Entry {
        Token token;
        std::shared_ptr<std::function<void(Args...)>> handler;
    };
    // Shared with the connections, which must not outlive it unchecked.
    struct State {
        std::vector<Entry> entries;
        Token nextToken = 1;
        void Remove(Token token) {
            std::erase_if(entries, [token](const Entry& e) { return e.token == token; });
        }
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace engine
