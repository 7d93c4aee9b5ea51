#include "panels/PauseMenu.h"

#include "audio/AudioPooler.h"
#include "engine/Engine.h"
#include "room/EntryPoint.h"

void PauseMenu::OnEnable() {
    GetEngine().Time().SetTimeScale(0.0f);
}

void PauseMenu::OnDisable() {
    GetEngine().Time().SetTimeScale(1.0f);
    // The voice and the steps that the pause stopped go on.
    if (EntryPoint* root = EntryPoint::Instance(); root != nullptr && root->Refs.AudioPooler) {
        root->Refs.AudioPooler->ExitPause();
    }
}
