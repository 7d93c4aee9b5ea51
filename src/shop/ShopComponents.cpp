#include "shop/ShopComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "shop/ItemsManager.h"
#include "shop/SwingingItem.h"

void ShopComponents::Register(engine::ComponentRegistry& registry) {
    registry.Register<ItemsManager>("ItemsManager");
    registry.Register<SwingingItem>("SwingingItem");
}
