#pragma once

#include <string>

#include "shop/Item.h"

// One entry of the bobblehead catalogue: the inherited picture is the head, `Body` its body.
class HeadShakerCFG : public Item {
  public:
    std::string Body;  // picture

    // The entry's fields and the body, all required.
    void Describe(engine::FieldVisitor& f);
};
