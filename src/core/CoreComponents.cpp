/*
 * Registers the guest's figure under the name GuestMB.
 */
#include "core/CoreComponents.h"

#include "core/GuestMB.h"
#include "engine/scene/ComponentRegistry.h"

void CoreComponents::Register(engine::ComponentRegistry& registry) {
    registry.Register<GuestMB>("GuestMB");
}
