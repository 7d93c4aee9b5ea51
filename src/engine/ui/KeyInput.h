#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Broadcast.h"

namespace engine {

// Keys pressed on a keyboard, by name, handed to the listeners once a frame in the input step,
// after the pointer's taps. The platforms report only the keys named here; what a key does is
// the game's.
class KeyInput {
  public:
    static constexpr std::string_view Names[] = {"Escape",    "Enter", "Space", "Left", "Right",
                                                 "Backspace", "P",     "S",     "1",    "2"};
    static bool IsKnown(std::string_view name);

    // Queues a press of a known key; another name is ignored.
    void Press(std::string_view name);
    // The frame's input step: each queued press, in order.
    void Dispatch();

    Broadcast<const std::string&> pressed;

  private:
    std::vector<std::string> _queued;
    std::vector<std::string> _dispatching;
};

}  // namespace engine
