#pragma once

#include <cstdint>
#include <string>

namespace engine {
class FieldVisitor;
}

// One entry of a decoration catalogue: its picture and its price in money, where 0 means it is
// unlocked by a rewarded advertisement.
class Item {
  public:
    std::string Sprite;  // picture
    std::int32_t Price = 0;

    // Both fields are required.
    void Describe(engine::FieldVisitor& f);
};
