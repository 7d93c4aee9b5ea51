/*
 * Turns the engine's focus events into paired pause and resume calls on audio and time, with
 * `_isPaused` recording which state holds.
 */
#include "app/PauseFocus.h"

#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"

void PauseFocus::Awake() {
    Listen(engine::Engine::Get().focusChanged, [this](bool focused) {
        if (focused) {
            Resume();
        } else {
            Pause();
        }
    });
}

void PauseFocus::Describe(engine::FieldVisitor& fields) {
    fields.Operation("Pause", [this] { Pause(); });
    fields.Operation("Resume", [this] { Resume(); });
}

void PauseFocus::Pause() {
    // A repeated Pause changes nothing, so pauses do not add up: one Resume ends them.
    if (_isPaused) {
        return;
    }
    _isPaused = true;
    engine::Engine& engine = engine::Engine::Get();
    engine.Audio().SetPaused(true);
    engine.Time().SetAway(true);
}

void PauseFocus::Resume() {
    if (!_isPaused) {
        return;
    }
    _isPaused = false;
    engine::Engine& engine = engine::Engine::Get();
    engine.Audio().SetPaused(false);
    engine.Time().SetAway(false);
}
