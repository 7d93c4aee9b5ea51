/*
 * Loads one of three scenes named by required layout fields, and offers the switches as named
 * operations too. Other code finds the loader through the shared slot that ShareFrom fills.
 */
#include "panels/SceneLoader.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registered.h"

namespace {
engine::Registered<SceneLoader> shared;
}  // namespace

SceneLoader* SceneLoader::OfServices() {
    return shared.Get();
}

void SceneLoader::ShareFrom(engine::Component& services, std::function<SceneLoader*()> find) {
    shared.Set(services, std::move(find));
}

void SceneLoader::Describe(engine::FieldVisitor& fields) {
    fields.Asset("_menu", _menu, "scene", engine::Need::Required);
    fields.Asset("_gameplay", _gameplay, "scene", engine::Need::Required);
    fields.Asset("_empty", _empty, "scene", engine::Need::Required);
    fields.Operation("LoadMenu", [this] { LoadMenu(); });
    fields.Operation("LoadGameplay", [this] { LoadGameplay(); });
    fields.Operation("Restart", [this] { Restart(); });
}

void SceneLoader::LoadMenu() {
    GetEngine().Scenes().LoadAsync(_menu);
}

void SceneLoader::LoadGameplay() {
    GetEngine().Scenes().LoadAsync(_gameplay);
}

void SceneLoader::Restart() {
    engine::Weak<SceneLoader> self(this);
    // Gameplay is loaded once the empty scene is in. The loader itself may be gone by then, so the
    // callback holds a weak handle and does nothing without it.
    GetEngine().Scenes().LoadAsync(_empty, [self] {
        if (SceneLoader* loader = self.Get()) {
            loader->LoadGameplay();
        }
    });
}
