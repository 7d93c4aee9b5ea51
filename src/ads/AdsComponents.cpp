/*
 * Registers the advertising components with the scene registry.
 */
#include "ads/AdsComponents.h"

#include <memory>

#include "ads/AdController.h"
#include "ads/AdOverlay.h"
#include "engine/scene/ComponentRegistry.h"

void AdsComponents::Register(engine::ComponentRegistry& registry, bool noAds) {
    // A custom factory, because each controller must carry the switch before the registry receives
    // it.
    registry.Register<AdController>("AdController", [noAds] {
        auto controller = std::make_unique<AdController>();
        controller->noAds = noAds;
        return controller;
    });
    registry.Register<AdOverlay>("AdOverlay");
}
