/*
 * Enters the shop manager and the slot classes in the engine's component registry, each under a
 * name equal to its class name.
 */
#include "shop/ShopComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "shop/CustomItem.h"
#include "shop/Headshaker.h"
#include "shop/ItemsManager.h"
#include "shop/SwingingItem.h"

void ShopComponents::Register(engine::ComponentRegistry& registry) {
    registry.Register<ItemsManager>("ItemsManager");
    registry.Register<CustomItem>("CustomItem");
    registry.Register<Headshaker>("Headshaker");
    registry.Register<SwingingItem>("SwingingItem");
}
