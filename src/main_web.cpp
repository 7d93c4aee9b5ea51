// Party Door's entry point in a browser page: unpacks the content, builds the engine and the game
// over the page's platform and hands the loop to the browser. The page reaches the game through
// the functions below: the live game's dump line, where the design canvas sits on the page, and
// scripted runs on engines of their own.
#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/io/FilePreferenceStore.h"
#include "engine/platform/ContentPack.h"
#include "engine/platform/ListedSoundsBackend.h"
#include "engine/platform/headless/HeadlessHost.h"
#include "engine/platform/headless/ScriptRunner.h"
#include "engine/platform/web/SyncedPreferenceStore.h"
#include "engine/platform/web/WebAudioBackend.h"
#include "engine/platform/web/WebHost.h"
#include "engine/platform/web/WebPlatform.h"
#include "scenes/GameBoot.h"

// The page's side of these, in main_web.js: the page is told once the menu is on screen with its
// pictures, or why the game cannot start.
extern "C" {
void pd_page_ready();
void pd_page_failed(const char* reason);
}

namespace {

// Where the page puts things in the module's file system, and where the site keeps the content.
const std::filesystem::path PackFile = "/content.pack";
const std::filesystem::path ContentFolder = "/content";
const std::filesystem::path DataFolder = "/data";  // the browser's lasting storage
const std::filesystem::path RunsFolder = "/runs";  // scripted runs' data, in memory
constexpr const char* ContentUrl = "content/";

// The content, unpacked once per module; what the site serves by address is kept here.
const engine::ContentPack::Served* Content(std::string& error) {
    static bool unpacked = false;
    static engine::ContentPack::Served served;
    static std::string failure;
    if (!unpacked) {
        unpacked = true;
        std::ifstream in(PackFile, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (!in) {
            failure = "partydoor: no content pack at " + PackFile.string();
        } else if (!engine::ContentPack::Unpack(bytes.str(), ContentFolder, served, failure)) {
            failure = "partydoor: " + failure;
        }
    }
    error = failure;
    return failure.empty() ? &served : nullptr;
}

std::set<std::string> ServedFiles(const engine::ContentPack::Served& served) {
    std::set<std::string> files;
    for (const auto& [reference, length] : served) {
        files.insert(reference);
    }
    return files;
}

// The game being played on the page, kept outside main's stack for the browser's frames.
std::unique_ptr<engine::WebHost> liveHost;
std::unique_ptr<GameBoot> liveGame;
std::unique_ptr<engine::WebPlatform> livePlatform;
std::string lastText;  // what the last call below returned, kept alive for the page to read

}  // namespace

int main() {
    std::string error;
    const engine::ContentPack::Served* served = Content(error);
    if (served == nullptr) {
        pd_page_failed(error.c_str());
        return 2;
    }
    liveHost = std::make_unique<engine::WebHost>();
    BootOptions options;
    options.engine.contentRoot = ContentFolder;
    // A new night each time the page opens, as in the desktop's window.
    options.engine.seed = std::random_device{}();
    options.engine.host = liveHost.get();
    // The page's console is the log; the lasting storage holds only the saves.
    options.engine.logToStderr = true;
    options.engine.loadingThread = false;
    options.engine.deterministicLoads = true;
    options.engine.makePreferences =
        [](engine::Log& log) -> std::unique_ptr<engine::PreferenceStore> {
        return std::make_unique<engine::SyncedPreferenceStore>(
            std::make_unique<engine::FilePreferenceStore>(DataFolder, log));
    };
    options.ads = SimulatedAds::Mode::Play;
    liveGame = std::make_unique<GameBoot>(std::move(options));
    engine::Engine& engine = liveGame->Engine();
    engine.Content().ServeElsewhere(ServedFiles(*served));
    // The sound output from the start, so that what plays on the menu is heard; its clips are
    // fetched once the menu is on screen.
    auto sound = std::make_unique<engine::WebAudioBackend>(*served, ContentUrl);
    engine::WebAudioBackend* fetching = sound.get();
    engine.Audio().SetBackend(std::move(sound));
    if (!liveGame->OpenStart(error)) {
        pd_page_failed(error.c_str());
        return 2;
    }
    livePlatform = std::make_unique<engine::WebPlatform>(ContentUrl);
    livePlatform->Start(
        engine,
        [] {
            const engine::Scene* active = liveGame->Engine().Scenes().Active();
            return active != nullptr && active->Name() == GameScenes::MenuScene;
        },
        [fetching] {
            pd_page_ready();
            fetching->StartFetching();
        });
    return 0;
}

// The live game's dump line, as the scripted `dump` prints it; empty before the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pd_dump() {
    lastText.clear();
    if (liveGame) {
        std::ostringstream none;
        lastText = engine::ScriptRunner(liveGame->Engine(), none, none).Dump();
    }
    return lastText.c_str();
}

// The letterboxed design canvas in CSS pixels from the canvas's top left: left, top, width,
// height.
extern "C" EMSCRIPTEN_KEEPALIVE const float* pd_canvas_area() {
    static float area[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (livePlatform) {
        const engine::WebPlatform::Area shown = livePlatform->CanvasArea();
        area[0] = shown.left;
        area[1] = shown.top;
        area[2] = shown.width;
        area[3] = shown.height;
    }
    return area;
}

// Plays a script as `partydoor --headless --script` does, on an engine of its own with a new data
// folder in memory, seed 1 and the fixed step of 1/60 s: returns what that run prints on standard
// output, followed by its error line when a line of the script is bad. It runs in the live game's
// module, on a second engine beside the live game's, which it leaves as it was: the live game's
// next frame comes with the browser's next animation frame.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pd_run_script(const char* text) {
    static int runs = 0;
    std::ostringstream out;
    std::ostringstream err;
    std::string error;
    const engine::ContentPack::Served* served = Content(error);
    if (served == nullptr) {
        lastText = error + "\n";
        return lastText.c_str();
    }
    const std::filesystem::path dataDir = RunsFolder / std::to_string(++runs);
    std::error_code failure;
    std::filesystem::remove_all(dataDir, failure);
    std::filesystem::create_directories(dataDir, failure);
    {
        engine::HeadlessHost host({});
        BootOptions options;
        options.engine.contentRoot = ContentFolder;
        options.engine.seed = 1;
        options.engine.host = &host;
        options.engine.logFile = dataDir / "partydoor.log";
        options.engine.logToStderr = false;
        options.engine.loadingThread = false;
        options.engine.deterministicLoads = true;
        options.engine.makePreferences = [dataDir](engine::Log& log) {
            return std::make_unique<engine::FilePreferenceStore>(dataDir, log);
        };
        options.ads = SimulatedAds::Mode::Play;
        GameBoot game(std::move(options));
        engine::Engine& engine = game.Engine();
        engine.Content().ServeElsewhere(ServedFiles(*served));
        engine.Audio().SetBackend(std::make_unique<engine::ListedSoundsBackend>(*served));
        if (!game.OpenStart(error)) {
            err << error << "\n";
        } else {
            engine::ScriptOptions scriptOptions;
            scriptOptions.dt = 1.0f / 60.0f;
            engine::ScriptRunner runner(engine, out, err, scriptOptions);
            std::istringstream script(text != nullptr ? text : "");
            runner.Run(script, "script");
        }
    }
    std::filesystem::remove_all(dataDir, failure);
    lastText = out.str() + err.str();
    return lastText.c_str();
}
