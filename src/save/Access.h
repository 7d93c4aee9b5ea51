#pragma once

#include <array>
#include <cstdint>

#include "engine/event/Broadcast.h"

// The player's access settings, kept in the preference store under keys of their own: the size
// of reading texts (100, 125 or 150 %) and reduced motion (no shaking, no sudden flash, no
// swinging, shorter flights). Read from the engine's store whenever asked, so every part of the
// game sees a change at once.
class Access {
  public:
    static constexpr std::array<std::int32_t, 3> TextSizes{100, 125, 150};
    static constexpr const char* TextSizeKey = "TextSize";
    static constexpr const char* ReducedMotionKey = "ReducedMotion";

    // The kept text size in per cent; 100 when none is kept or it is not one of the sizes.
    static std::int32_t TextSize();
    // The kept text size as a factor of the authored one.
    static float TextScale() { return static_cast<float>(TextSize()) / 100.0f; }
    // The next size after the kept one, round from 150 back to 100, kept at once.
    static std::int32_t NextTextSize();
    static void SetTextSize(std::int32_t percent);

    static bool ReducedMotion();
    static void SetReducedMotion(bool reduced);
    // How long a flight of `seconds` takes: shorter under reduced motion.
    static float Flight(float seconds) { return ReducedMotion() ? seconds * 0.4f : seconds; }

    // Heard after every change of a setting.
    static engine::Broadcast<>& Changed();
};
