/*
 * Makes the controller, the scene root and the guest available to layouts under names equal to
 * their type names.
 */
#include "core/CoreComponents.h"

#include "core/EntryPoint.h"
#include "core/GamePlayController.h"
#include "core/GuestMB.h"
#include "engine/scene/ComponentRegistry.h"

void CoreComponents::Register(engine::ComponentRegistry& registry) {
    registry.Register<GamePlayController>("GamePlayController");
    registry.Register<EntryPoint>("EntryPoint");
    registry.Register<GuestMB>("GuestMB");
}
