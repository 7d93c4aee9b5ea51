#pragma once

#include <functional>
#include <utility>

namespace engine {

// A subscription that ends when this handle is destroyed or reset. Ending it after the broadcast
// itself is gone is harmless.
class Connection {
  public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : _disconnect(std::exchange(other._disconnect, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _disconnect = std::exchange(other._disconnect, {});
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto disconnect = std::exchange(_disconnect, {})) {
            disconnect();
        }
    }
    bool Connected() const { return static_cast<bool>(_disconnect); }

  private:
    std::function<void()> _disconnect;
};

}  // namespace engine
