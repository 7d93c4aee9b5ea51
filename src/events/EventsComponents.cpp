#include "events/EventsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "events/GameEventer.h"

void EventsComponents::Register(engine::ComponentRegistry& registry) {
    registry.Register<GameEventer>("GameEventer");
}
