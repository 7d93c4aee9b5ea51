#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game's folders stand on floors; an include may go down or sideways, never up. The build
// holds the game to them too (each floor a library that sees only the floors below); this is the
// same rule said in one place, with the file and the folder it reaches named when it fails.
const std::map<std::string, int>& Floors() {
    static const std::map<std::string, int> floors = {
        {"save", 0},  {"localization", 0},                                               //
        {"core", 1},                                                                     //
        {"hud", 2},   {"panels", 2},       {"shop", 2}, {"events", 2}, {"tutorial", 2},  //
        {"audio", 2}, {"ads", 2},          {"room", 2},                                  //
        {"night", 3},                                                                    //
        {"app", 4},   {"scenes", 4},
    };
    return floors;
}

// Every game file ("hud/TimerMB.cpp") with the game files it includes.
std::map<std::string, std::vector<std::string>> Includes() {
    const std::regex include(R"(^\s*#\s*include\s+"((\w+)/[\w./]+)\")");
    std::map<std::string, std::vector<std::string>> graph;
    for (const auto& [folder, floor] : Floors()) {
        for (const auto& entry :
             fs::directory_iterator(fs::path(PARTYDOOR_SOURCE_DIR "/src") / folder)) {
            const std::string file = folder + "/" + entry.path().filename().string();
            std::vector<std::string>& targets = graph[file];
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch match;
                if (std::regex_search(line, match, include) && Floors().count(match[2].str())) {
                    targets.push_back(match[1].str());
                }
            }
        }
    }
    return graph;
}

TEST(GameFloors, NoIncludeGoesUpAFloor) {
    for (const auto& [file, targets] : Includes()) {
        const int floor = Floors().at(file.substr(0, file.find('/')));
        for (const std::string& target : targets) {
            const std::string folder = target.substr(0, target.find('/'));
            EXPECT_LE(Floors().at(folder), floor)
                << file << " includes " << target << ", from a floor above its own";
        }
    }
}

TEST(GameFloors, NoHeaderIncludesItselfThroughOthers) {
    const auto graph = Includes();
    std::map<std::string, int> state;  // 1 on the path being walked, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> walk = [&](const std::string& file) {
        state[file] = 1;
        path.push_back(file);
        const auto found = graph.find(file);
        for (const std::string& next :
             found != graph.end() ? found->second : std::vector<std::string>{}) {
            if (state[next] == 1) {
                std::string loop;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) {
                    loop += *it + " -> ";
                }
                ADD_FAILURE() << "an include loop: " << loop << next;
            } else if (state[next] == 0) {
                walk(next);
            }
        }
        path.pop_back();
        state[file] = 2;
    };
    for (const auto& [file, targets] : graph) {
        if (state[file] == 0) {
            walk(file);
        }
    }
}

}  // namespace
