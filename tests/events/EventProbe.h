#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

// A component for tests of authored action lists: counts the calls of its operation `Hit` and
// runs `onEnable` whenever its object is shown.
class EventProbe : public engine::Component {
  public:
    int hits = 0;
    std::function<void()> onEnable;

    void Describe(engine::FieldVisitor& f) override {
        f.Operation("Hit", [this] { ++hits; });
    }

  protected:
    void OnEnable() override {
        if (onEnable) {
            onEnable();
        }
    }
};
