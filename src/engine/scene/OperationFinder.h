#pragma once

#include <functional>
#include <string>

#include "engine/scene/FieldSkipper.h"

namespace engine {

// Walks a component's declarations looking for one operation by name; fields are passed over.
class OperationFinder final : public FieldSkipper {
  public:
    explicit OperationFinder(std::string name) : _name(std::move(name)) {}

    bool Found() const { return static_cast<bool>(_found); }
    // Empty until a match, and calling an empty std::function throws std::bad_function_call. The
    // reference lasts only as long as this finder.
    const std::function<void()>& Result() const { return _found; }

    void Operation(const char* name, std::function<void()> run) override {
        if (_name == name) {
            _found = std::move(run);
        }
    }

  private:
    std::string _name;
    std::function<void()> _found;
};

}  // namespace engine
