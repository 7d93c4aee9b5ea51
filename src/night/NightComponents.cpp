/*
 * Ties the two component types to the type names a layout creates them by.
 */
#include "night/NightComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "night/GamePlayController.h"
#include "room/EntryPoint.h"

void NightComponents::Register(engine::ComponentRegistry& registry) {
    registry.Register<GamePlayController>("GamePlayController");
    registry.Register<EntryPoint>("EntryPoint");
}
