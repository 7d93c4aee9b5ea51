#pragma once

#include <string>

#include "ads/AdController.h"
#include "app/Initer.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

// The services object with its ad service set up, as the start scene holds it, for the tests of
// what asks for advertisements; the provider is the engine's (EngineOptions::makeAds).
inline Initer& AddServicesWithAds(engine::Engine& e, const std::string& name) {
    engine::SceneObject& services = e.Scenes().Persistent().CreateObject(name);
    AdController& ads = services.AddComponent<AdController>();
    Initer& initer = services.AddComponent<Initer>();
    initer._adController = &ads;
    ads.Construct();
    return initer;
}
