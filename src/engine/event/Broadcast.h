#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A multicast callback: subscribers run synchronously in subscription order; a change to the
// subscriber list during a broadcast takes effect from the next broadcast.
template <class... Args>
class Broadcast {
  public:
    using Token = std::uint64_t;

    Token Subscribe(std::function<void(Args...)> handler) {
        const Token token = _nextToken++;
        _entries.push_back(
            {token, std::make_shared<std::function<void(Args...)>>(std::move(handler))});
        return token;
    }
    void Unsubscribe(Token token) {
        std::erase_if(_entries, [token](const Entry& e) { return e.token == token; });
    }
    void Clear() { _entries.clear(); }
    bool HasSubscribers() const { return !_entries.empty(); }
    std::size_t Count() const { return _entries.size(); }

    void Invoke(Args... args) const {
        if (_entries.empty()) {
            return;
        }
        const std::vector<Entry> snapshot = _entries;
        for (const Entry& entry : snapshot) {
            (*entry.handler)(args...);
        }
    }

  private:
    struct Entry {
        Token token;
        std::shared_ptr<std::function<void(Args...)>> handler;
    };
    std::vector<Entry> _entries;
    Token _nextToken = 1;
};

}  // namespace engine
