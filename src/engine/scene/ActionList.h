#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"

namespace engine {

// An authored list of actions run in order: show, hide or toggle an object, or call a declared
// operation of a component. Written in a layout as
// [{"show": "@Panel"}, {"hide": "@../Dialog"}, {"call": "@/Director.WinEvent"}].
// A target destroyed since the scene was built is skipped.
class ActionList {
  public:
    enum class Kind { Show, Hide, Toggle, Call };
    struct Entry {
        Kind kind = Kind::Show;
        Weak<SceneObject> target;
        Weak<Component> owner;  // the component whose operation a call runs
        std::function<void()> operation;
        std::string operationName;
    };

    void Run() const;
    bool Empty() const { return entries.empty(); }

    std::vector<Entry> entries;
};

}  // namespace engine
