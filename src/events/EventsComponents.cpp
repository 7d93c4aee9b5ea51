/*
 * Registers the event components by name; the names are separate string literals, so renaming a
 * class alone leaves its registered name unchanged.
 */
#include "events/EventsComponents.h"

#include "core/Night.h"
#include "engine/scene/ComponentRegistry.h"
#include "events/EventSelectTheRight.h"
#include "events/GameEventer.h"
#include "events/ScreamShow.h"
#include "events/Screamer.h"

void EventsComponents::Register(engine::ComponentRegistry& registry) {
    registry.Register<GameEventer>("GameEventer");
    registry.Register<EventSelectTheRight>("EventSelectTheRight");
    registry.Register<Screamer>("Screamer");
    registry.Register<ScreamShow>("ScreamShow");
}
