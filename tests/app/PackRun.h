#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameProcess.h"
#include "app/InProcessGame.h"
#include "app/TestPack.h"

// Scripted play of the game on the test pack, as the binary plays it but inside the test process
// (app/InProcessGame.h), and readers of what it printed and saved.
namespace pack_run {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct Run {
    game_process::Outcome outcome;
    std::vector<Json> dumps;  // one per dump line, in order

    // The data folder of the run (saves and log).
    fs::path Data() const { return outcome.folder / "data"; }
    // The saved progress text exactly as stored, or nothing when the run saved none.
    std::optional<std::string> SavedProgress() const {
        std::ifstream in(Data() / "preferences.json");
        if (!in) {
            return std::nullopt;
        }
        std::stringstream text;
        text << in.rdbuf();
        const Json stored = Json::parse(text.str(), nullptr, false);
        if (!stored.is_object() || !stored.contains("Progress")) {
            return std::nullopt;
        }
        return stored["Progress"].get<std::string>();
    }
};

// Plays `script` (commands on standard input) on a content pack (`Play`: the test pack) with
// `--seed 1` and the given extra flags, as `partydoor --headless --script -` does; `preferences`,
// when given, is the stored progress JSON the run starts from (the "Progress" entry's text, e.g.
// R"({"Session":{"Gold":42},"Tutor":{"IsPassed":true}})").
inline Run PlayOn(const fs::path& pack, const std::string& script,
                  const std::string& preferences = "", const std::string& flags = "") {
    Run run;
    run.outcome = in_process::RunGame(
        "--headless --script - --seed 1 --data-dir data --content '" + pack.string() + "' " + flags,
        script, preferences.empty() ? "" : Json{{"Progress", preferences}}.dump());
    std::istringstream lines(run.outcome.out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.front() == '{') {
            run.dumps.push_back(Json::parse(line));
        }
    }
    return run;
}
inline Run Play(const std::string& script, const std::string& preferences = "",
                const std::string& flags = "") {
    return PlayOn(TestPack(), script, preferences, flags);
}

// The object at `path` (from the scene root, e.g. "Gameplay/TopBar/Timer/Text") in a dump, or
// null when it is not active.
inline const Json* Object(const Json& dump, const std::string& path) {
    for (const Json& object : dump["objects"]) {
        if (object["path"] == path) {
            return &object;
        }
    }
    return nullptr;
}
inline std::string Text(const Json& dump, const std::string& path) {
    const Json* object = Object(dump, path);
    return object != nullptr && object->contains("text") ? (*object)["text"].get<std::string>()
                                                         : std::string();
}
inline bool Visible(const Json& dump, const std::string& path) {
    const Json* object = Object(dump, path);
    return object != nullptr && (*object)["visible"].get<bool>();
}
// The state the first component of the object at `path` that has one puts in the dump; null when
// there is none.
inline Json State(const Json& dump, const std::string& path) {
    const Json* object = Object(dump, path);
    if (object == nullptr || !object->contains("components")) {
        return Json();
    }
    for (const Json& component : (*object)["components"]) {
        if (component.contains("state")) {
            return component["state"];
        }
    }
    return Json();
}
// The state a slot puts in the dump: {"ID", "index", "owned"}.
inline Json Slot(const Json& dump, const std::string& slot) {
    const Json* object = Object(dump, "Gameplay/" + slot);
    if (object == nullptr || !object->contains("components")) {
        return Json();
    }
    for (const Json& component : (*object)["components"]) {
        if (component.contains("state") && component["state"].contains("index")) {
            return component["state"];
        }
    }
    return Json();
}
// The session controller's state in a dump: night, guest (ID or null), guestAtDoor, wants,
// given, playing, characterOnStage, gameOver, tutorialPassed, pool.
inline Json Door(const Json& dump) {
    const Json* controller = Object(dump, "Gameplay/GamePlayController");
    if (controller == nullptr || !controller->contains("components")) {
        return Json();
    }
    for (const Json& component : (*controller)["components"]) {
        if (component["type"] == "GamePlayController" && component.contains("state")) {
            return component["state"];
        }
    }
    return Json();
}

}  // namespace pack_run
