/*
 * Requests the menu and gameplay scenes by their authored references, without waiting for the load
 * to finish. Restart passes through the empty scene first and asks for gameplay from that load's
 * callback.
 */
#include "app/SceneLoader.h"

#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"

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
    // The callback runs later, so it holds a weak handle and does nothing if this loader is gone
    // by then.
    engine::Weak<SceneLoader> self(this);
    GetEngine().Scenes().LoadAsync(_empty, [self] {
        if (SceneLoader* loader = self.Get()) {
            loader->LoadGameplay();
        }
    });
}
