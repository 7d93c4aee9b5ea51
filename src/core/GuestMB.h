#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ImageView.h"

// The walker at the door (the current guest or the visiting character): its figure and the shape
// of its hopping moves.
class GuestMB : public engine::Component {
  public:
    engine::Ref<engine::ImageView> View;
    float Duration = 2.0f;        // seconds per move
    std::int32_t ValueJumps = 5;  // hops per move
    float JumpHeight = 35.0f;     // scene units

    void Describe(engine::FieldVisitor& fields) override;
};
