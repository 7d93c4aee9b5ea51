/*
 * Binds each panel class to the string under which the registry knows it; layouts refer to panels
 * by these strings, so a name changed here has to be changed in them too.
 */
#include "panels/PanelsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "panels/AddMoneyPanel.h"
#include "panels/CharacterPanel.h"
#include "panels/CompleteDayPanel.h"
#include "panels/GameOverPanel.h"
#include "panels/PanelFade.h"
#include "panels/PauseMenu.h"
#include "panels/WinPanel.h"

void PanelsComponents::Register(engine::ComponentRegistry& registry) {
    registry.Register<CompleteDayPanel>("CompleteDayPanel");
    registry.Register<GameOverPanel>("GameOverPanel");
    registry.Register<WinPanel>("WinPanel");
    registry.Register<AddMoneyPanel>("AddMoneyPanel");
    registry.Register<CharacterPanel>("CharacterPanel");
    registry.Register<PauseMenu>("PauseMenu");
    registry.Register<PanelFade>("PanelFade");
}
