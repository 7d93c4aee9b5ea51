// The saved record's text from any bytes, through the whole load: the services read it at the
// start, the menu offers what it holds, and the night's scene reads it afresh at the session
// controller's start, shows it and goes from the shop into the night. Whatever the bytes, nothing
// crashes or hangs; a text that cannot be read is kept aside, and a record that was read is
// brought into the run (a night of the run, no negative charges, counts within their bounds).

#include <memory>
#include <optional>
#include <string>

#include "BuildLayout.h"
#include "FuzzEngine.h"
#include "FuzzTarget.h"
#include "app/Initer.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "panels/SceneLoader.h"
#include "save/DataExtentions.h"
#include "save/Progress.h"
#include "save/SaveLoad.h"
#include "scenes/GameScenes.h"

namespace {

constexpr float Step = 1.0f / 15.0f;

// Runs frames until the scene `name` is the active one and loaded, at most `frames` of them.
bool RunUntil(engine::Engine& e, const std::string& name, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        e.Frame(Step);
        const engine::Scene* active = e.Scenes().Active();
        if (active != nullptr && active->Name() == name && !e.Scenes().IsLoading()) {
            return true;
        }
    }
    return false;
}

// Clicks the button on the object at `path` of the active scene, when it is there.
void Click(engine::Engine& e, const std::string& root, const std::string& path) {
    engine::Scene* active = e.Scenes().Active();
    engine::SceneObject* object = active != nullptr ? active->Find(root) : nullptr;
    if (object != nullptr) {
        object = object->FindPath(path);
    }
    if (engine::Button* button =
            object != nullptr ? object->GetComponent<engine::Button>() : nullptr) {
        button->Click();
    }
}

// The session of a record read in and brought into a run of five nights.
bool InsideTheRun(const Session& session) {
    if (session.CurrentNight < 0 || session.CurrentNight > 4 || session.ScannerValue < 0 ||
        session.ScannerValue > Session::MaxScannerValue) {
        return false;
    }
    for (const Treat& treat : session.Treats) {
        if (treat.Value < 0 || treat.Value > Session::MaxTreatCount) {
            return false;
        }
    }
    return true;
}

}  // namespace

PD_FUZZ_TARGET(progress)(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool readable =
        text.empty() || DataExtentions::ToDeserialized<Progress>(text).has_value();
    const auto made = MakeFuzzEngine();
    engine::Engine& e = *made;
    e.Preferences().Write(SaveLoad::Key, text);

    // The start scene's services read the record and load the menu.
    const auto start = engine::ParseJson(e.Content().ReadText(GameScenes::StartScene).value_or(""));
    PD_FUZZ_EXPECT(start && BuildLayout(e, std::make_shared<const engine::Json>(*start),
                                        GameScenes::StartScene)
                                .empty());
    Initer* services = Initer::Instance();
    PD_FUZZ_EXPECT(services != nullptr);
    PD_FUZZ_EXPECT(RunUntil(e, "scenes/menu.json", 120));
    if (!readable) {
        // Kept aside under the first free key, or found there from before.
        const auto kept = e.Preferences().Read(SaveLoad::UnreadableKey);
        PD_FUZZ_EXPECT(kept && *kept == text);
    }

    // The night's scene reads it afresh as it starts; the shop, then the night for a while.
    SceneLoader* loader = services->SceneLoader();
    PD_FUZZ_EXPECT(loader != nullptr);
    loader->LoadGameplay();
    PD_FUZZ_EXPECT(RunUntil(e, "scenes/gameplay.json", 120));
    for (int frame = 0; frame < 15; ++frame) {
        e.Frame(Step);
    }
    PD_FUZZ_EXPECT(InsideTheRun(services->SaveLoad().Progress->Session));
    Click(e, "Gameplay", "ShopPanel/NextDayButton");
    for (int frame = 0; frame < 60; ++frame) {
        e.Frame(Step);
    }
    PD_FUZZ_EXPECT(InsideTheRun(services->SaveLoad().Progress->Session));
    return 0;
}
