/*
 * Ties the localization component classes to string names; changing a string breaks the layouts
 * that use the old one.
 */
#include "localization/LocalizationComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "localization/LocalizationButton.h"
#include "localization/LocalizationText.h"

void LocalizationComponents::Register(engine::ComponentRegistry& registry) {
    registry.Register<LocalizationText>("LocalizationText");
    registry.Register<LocalizationButton>("LocalizationButton");
}
