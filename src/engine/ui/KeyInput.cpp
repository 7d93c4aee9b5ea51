/*
 * Collects known key names and hands them to listeners in batches.
 */
#include "engine/ui/KeyInput.h"

#include <algorithm>
#include <iterator>

namespace engine {

bool KeyInput::IsKnown(std::string_view name) {
    return std::find(std::begin(Names), std::end(Names), name) != std::end(Names);
}

void KeyInput::Press(std::string_view name) {
    if (IsKnown(name)) {
        _queued.emplace_back(name);
    }
}

void KeyInput::Dispatch() {
    // A key a listener presses joins _queued, so it waits for the next Dispatch.
    _dispatching.swap(_queued);
    for (const std::string& name : _dispatching) {
        pressed.Invoke(name);
    }
    _dispatching.clear();
}

}  // namespace engine
