#pragma once

namespace engine {
class ComponentRegistry;
}

// The advertising component types, by the names layouts give them.
class AdsComponents {
  public:
    // `noAds` (the --no-ads switch) goes to every ad service the layouts create.
    static void Register(engine::ComponentRegistry& registry, bool noAds);
};
