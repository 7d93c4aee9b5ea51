#pragma once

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
    // Makes this the one `OfServices` gives while `services` lives.
    void ShareWith(engine::Component& services);

    void LoadMenu();
    void LoadGameplay();
    // Loads the empty scene first, so the gameplay scene is rebuilt from scratch.
    void Restart();
};
