/*
 * Stops scaled time on enable and sets it back to 1 on disable, whatever it was before.
 */
#include "panels/PauseMenu.h"

#include "engine/Engine.h"

void PauseMenu::OnEnable() {
    engine::Engine::Get().Time().SetTimeScale(0.0f);
}

void PauseMenu::OnDisable() {
    engine::Engine::Get().Time().SetTimeScale(1.0f);
}
