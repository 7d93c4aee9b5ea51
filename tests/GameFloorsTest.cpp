#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

// The game's folders stand on floors; an include may go down or sideways, never up.
const std::map<std::string, int>& Floors() {
    static const std::map<std::string, int> floors = {
        {"save", 0},   {"localization", 0}, {"core", 1},  {"hud", 2}, {"panels", 2}, {"shop", 2},
        {"events", 2}, {"tutorial", 2},     {"audio", 2}, {"ads", 2}, {"app", 3},    {"scenes", 3},
    };
    return floors;
}

// The upward includes the game still has, each a file and the folder it reaches up to. The list
// only shrinks: a new upward include fails, and so does an entry that is no longer needed.
const std::set<std::pair<std::string, std::string>>& StillUpward() {
    static const std::set<std::pair<std::string, std::string>> upward = {
        {"localization/LocalizationButton.cpp", "app"},
        {"localization/LocalizationText.cpp", "app"},
        {"core/DoorVerdict.cpp", "hud"},
        {"core/DoorVerdict.cpp", "panels"},
        {"core/EntryPoint.cpp", "app"},
        {"core/EntryPoint.h", "audio"},
        {"core/EntryPoint.h", "hud"},
        {"core/EntryPoint.h", "panels"},
        {"core/EntryPoint.h", "shop"},
        {"core/GamePlayController.cpp", "app"},
        {"core/GamePlayController.cpp", "audio"},
        {"core/GamePlayController.cpp", "events"},
        {"core/GamePlayController.cpp", "hud"},
        {"core/GamePlayController.cpp", "panels"},
        {"core/GamePlayController.cpp", "shop"},
        {"core/GamePlayController.cpp", "tutorial"},
        {"core/GamePlayController.h", "events"},
        {"core/GamePlayController.h", "panels"},
        {"core/GamePlayController.h", "tutorial"},
        {"core/NightCycle.cpp", "audio"},
        {"core/NightCycle.cpp", "events"},
        {"core/NightCycle.cpp", "hud"},
        {"core/NightCycle.cpp", "panels"},
        {"core/NightCycle.cpp", "shop"},
        {"core/Tool.cpp", "app"},
        {"core/VisitStage.cpp", "app"},
        {"core/VisitStage.cpp", "audio"},
        {"core/VisitStage.cpp", "hud"},
        {"core/VisitStage.cpp", "panels"},
        {"hud/Pasport.cpp", "app"},
        {"hud/ScannerMB.cpp", "app"},
        {"hud/TreatButtonMB.cpp", "app"},
        {"panels/AddMoneyPanel.cpp", "app"},
        {"panels/CompleteDayPanel.cpp", "app"},
        {"panels/GameOverPanel.cpp", "app"},
        {"panels/WinPanel.cpp", "app"},
        {"shop/CustomItem.cpp", "app"},
        {"shop/ItemsManager.cpp", "app"},
        {"audio/AudioPooler.cpp", "app"},
        {"audio/MenuAudioPooller.cpp", "app"},
        {"ads/AdController.cpp", "app"},
        {"ads/AdOverlay.cpp", "app"},
    };
    return upward;
}

TEST(GameFloors, NoIncludeGoesUpAFloor) {
    const std::regex include(R"(^\s*#\s*include\s+"(\w+)/)");
    std::set<std::pair<std::string, std::string>> found;

    for (const auto& [folder, floor] : Floors()) {
        for (const auto& entry :
             fs::directory_iterator(fs::path(PARTYDOOR_SOURCE_DIR "/src") / folder)) {
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch match;
                if (!std::regex_search(line, match, include)) {
                    continue;
                }
                const auto target = Floors().find(match[1].str());
                if (target != Floors().end() && target->second > floor) {
                    found.insert({folder + "/" + entry.path().filename().string(), target->first});
                }
            }
        }
    }

    for (const auto& [file, target] : found) {
        EXPECT_TRUE(StillUpward().count({file, target}) == 1)
            << file << " includes from " << target << ", a floor above it";
    }
    for (const auto& [file, target] : StillUpward()) {
        EXPECT_TRUE(found.count({file, target}) == 1)
            << file << " no longer includes from " << target << ": strike it from the list";
    }
}

}  // namespace
