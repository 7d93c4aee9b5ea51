#pragma once

#include <functional>

#include <string>

#include "engine/scene/Component.h"

// Switches between the menu, the gameplay scene and the empty scene used to restart gameplay.
class SceneLoader : public engine::Component {
  public:
    std::string _menu;
    std::string _gameplay;
    std::string _empty;

    void Describe(engine::FieldVisitor& fields) override;

    // The scene switches of the services object, or null without a live one.
    static SceneLoader* OfServices();
    // How `OfServices` finds it while `services` lives (asked at each lookup).
    static void ShareFrom(engine::Component& services, std::function<SceneLoader*()> find);

    void LoadMenu();
    void LoadGameplay();
    // Loads the empty scene first, so the gameplay scene is rebuilt from scratch.
    void Restart();
};
