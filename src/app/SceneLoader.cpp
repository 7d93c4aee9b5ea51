#include "app/SceneLoader.h"

#include "engine/Engine.h"

void SceneLoader::LoadMenu() {
    engine::Engine::Get().Scenes().LoadAsync(_menu);
}

void SceneLoader::LoadGameplay() {
    engine::Engine::Get().Scenes().LoadAsync(_gameplay);
}

void SceneLoader::Restart() {
    engine::Weak<SceneLoader> self(this);
    engine::Engine::Get().Scenes().LoadAsync(_empty, [self] {
        if (SceneLoader* loader = self.Get()) {
            loader->LoadGameplay();
        }
    });
}
