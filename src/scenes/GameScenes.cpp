/*
 * Registers the component types with the engine and checks the content files, gathering what it
 * finds in a ContentReport. The table of scenes feeds both the list of layouts and the check, so
 * an entry added there reaches both. CheckContent runs the guest check on a second thread while
 * the calling thread goes through the layouts, and merges the two reports at the end. The registry
 * passed to the check must already have been filled by Register, since the layouts are checked
 * against it.
 */
#include "scenes/GameScenes.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <thread>

#include "ads/AdsComponents.h"
#include "ads/SimulatedAds.h"
#include "app/AppComponents.h"
#include "audio/AudioComponents.h"
#include "core/CoreComponents.h"
#include "core/GuestLibrary.h"
#include "engine/Engine.h"
#include "engine/scene/LayoutLoader.h"
#include "events/EventsComponents.h"
#include "hud/HudComponents.h"
#include "localization/LocalizationComponents.h"
#include "panels/PanelsComponents.h"
#include "shop/ShopComponents.h"
#include "tutorial/TutorialComponents.h"

namespace {

// Each scene and the component without which it cannot play its part (none for a scene that is
// only a room or a passage).
struct SceneEntry {
    const char* file;
    const char* controller;
};
// The controller names are plain strings compared with the types a layout builds, so a renamed
// component type must be renamed here too. For example, a start layout that builds no "Initer"
// adds a problem.
const SceneEntry Scenes[] = {{GameScenes::StartScene, "Initer"},
                             {GameScenes::MenuScene, "MainMenu"},
                             {GameScenes::GameplayScene, nullptr},
                             {GameScenes::EmptyScene, nullptr}};

// Appends to the caller's report, so one report can collect several layouts. A missing or
// unparsable file ends the check of that layout after one line, because the later steps need the
// parsed JSON.
void CheckLayout(const engine::Assets& assets, const engine::ComponentRegistry& registry,
                 const SceneEntry& entry, const engine::TextMeasure* measure,
                 ContentReport& report) {
    const std::string file = entry.file;
    if (!assets.Exists(file)) {
        report.problems.push_back(file + ": missing file");
        return;
    }
    auto layout = engine::ParseJson(assets.ReadText(file).value_or(""));
    if (!layout) {
        report.problems.push_back(file + ": not valid JSON");
        return;
    }
    engine::LayoutLoader loader(assets, registry, file);
    loader.Check(std::make_shared<const engine::Json>(std::move(*layout)), report.problems,
                 report.warnings, measure);
    // Read only after Check, which goes through the layout whose types are looked up here.
    const auto& built = loader.BuiltTypes();
    if (entry.controller != nullptr &&
        std::find(built.begin(), built.end(), entry.controller) == built.end()) {
        report.problems.push_back(file + ": the scene needs a component of type " +
                                  entry.controller);
    }
}

}  // namespace

std::vector<std::string> GameScenes::Layouts() {
    std::vector<std::string> files;
    for (const SceneEntry& scene : Scenes) {
        files.emplace_back(scene.file);
    }
    return files;
}

void GameScenes::Register(engine::Engine& engine, const GameOptions& options) {
    engine::ComponentRegistry& registry = engine.Components();
    AppComponents::Register(registry);
    AdsComponents::Register(registry, options.noAds);
    HudComponents::Register(registry);
    CoreComponents::Register(registry);
    LocalizationComponents::Register(registry);
    PanelsComponents::Register(registry);
    TutorialComponents::Register(registry);
    ShopComponents::Register(registry);
    AudioComponents::Register(registry);
    EventsComponents::Register(registry);
}

ContentReport GameScenes::CheckContent(const engine::Assets& assets,
                                       const engine::ComponentRegistry& registry,
                                       const engine::TextMeasure* measure) {
    // The guests and the layouts share nothing but reads: they are checked side by side, and
    // reported in the same order every time.
    ContentReport guests;
    // Writes only to `guests`, which the calling thread leaves alone until the join; the layouts
    // fill a separate report, so no lock is needed.
    const auto checkGuests = [&assets, &guests] {
        GuestLibrary::Check(assets, guests.problems, guests.warnings);
    };
    // Declared outside the try so that it can still be joined below. If the start fails it stays
    // without a thread, and the guests have then been checked in the catch block.
    std::thread checkingGuests;
    try {
        checkingGuests = std::thread(checkGuests);
    } catch (const std::system_error&) {
        checkGuests();  // where no thread can start (a browser page), one after the other
    }
    ContentReport report;
    for (const SceneEntry& scene : Scenes) {
        CheckLayout(assets, registry, scene, measure, report);
    }
    // A pack without it plays too: no advertisement shows, rewards never come.
    if (assets.Exists(SimulatedAds::LayoutFile)) {
        // No controller is asked of this layout, and as it is not in the table, Layouts() does not
        // list it.
        CheckLayout(assets, registry, {SimulatedAds::LayoutFile, nullptr}, measure, report);
    }
    // The join must come before `guests` is read or goes out of scope. Joining a thread that never
    // started would throw, hence the test.
    if (checkingGuests.joinable()) {
        checkingGuests.join();
    }
    // Layout lines come first and guest lines after them, whichever check finished sooner.
    report.problems.insert(report.problems.end(), guests.problems.begin(), guests.problems.end());
    report.warnings.insert(report.warnings.end(), guests.warnings.begin(), guests.warnings.end());
    return report;
}
