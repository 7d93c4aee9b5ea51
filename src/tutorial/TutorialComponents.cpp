/*
 * Ties the Tutorial component to the type name "Tutorial" in a registry.
 */
#include "tutorial/TutorialComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "tutorial/Tutorial.h"

void TutorialComponents::Register(engine::ComponentRegistry& registry) {
    registry.Register<Tutorial>("Tutorial");
}
