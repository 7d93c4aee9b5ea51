// The night, tutorial, shop and event settings from any bytes: the fields of a JSON object are
// checked as the authored fields of each component that includes such a file, and problems are
// lines, never a crash. An object with its own "type" is checked as that component only. Fields
// that name a field of one of the four files are put in place of that file in the gameplay scene:
// when the scene passes the check, it is built after the start scene, woken and played for a few
// seconds.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FuzzEngine.h"
#include "FuzzTarget.h"
#include "PlayLayout.h"
#include "engine/io/Json.h"
#include "engine/scene/LayoutLoader.h"

namespace {

struct Config {
    const char* type;
    const char* file;  // what the gameplay scene includes into that component
};

const Config Configs[] = {{"GamePlayController", "config/session.json"},
                          {"Tutorial", "config/tutorial.json"},
                          {"ItemsManager", "config/shop.json"},
                          {"GameEventer", "config/events.json"}};

// Puts `fields` in place of the entry of `node` (or of an object below it) that includes `file`;
// true when it found one.
bool Replace(engine::Json& node, const std::string& file, const engine::Json& fields) {
    if (node.is_object()) {
        if (const auto it = node.find("include"); it != node.end() && *it == file) {
            node.erase("include");
            for (const auto& item : fields.items()) {
                if (item.key() != "comment" && item.key() != "type" && !node.contains(item.key())) {
                    node[item.key()] = item.value();
                }
            }
            return true;
        }
    }
    if (node.is_object() || node.is_array()) {
        for (auto& child : node) {
            if (Replace(child, file, fields)) {
                return true;
            }
        }
    }
    return false;
}

// The gameplay scene with `fields` for `config`, built after the start scene and played.
void Play(engine::Engine& e, const Config& config, const engine::Json& fields) {
    std::optional<engine::Json> scene =
        engine::ParseJson(e.Content().ReadText("scenes/gameplay.json").value_or(""));
    PD_FUZZ_EXPECT(scene.has_value());
    if (!Replace(*scene, config.file, fields)) {
        return;
    }
    // Long enough for the night to start, the first guest to come and the tutorial to speak.
    PlayLayout(e, std::make_shared<const engine::Json>(std::move(*scene)), "scenes/gameplay.json",
               90, 1.0f / 15.0f);
}

// Whether `fields` names a field of `config`'s own file: then it is meant as that file.
bool Meant(engine::Engine& e, const Config& config, const engine::Json& fields) {
    const std::optional<engine::Json> own =
        engine::ParseJson(e.Content().ReadText(config.file).value_or(""));
    PD_FUZZ_EXPECT(own && own->is_object());
    for (const auto& item : fields.items()) {
        if (item.key() != "comment" && own->contains(item.key())) {
            return true;
        }
    }
    return false;
}

}  // namespace

PD_FUZZ_TARGET(configs)(const std::uint8_t* data, std::size_t size) {
    std::optional<engine::Json> fields =
        engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fields || !fields->is_object()) {
        return 0;
    }
    const bool typed = fields->contains("type");
    {
        const auto made = MakeFuzzEngine();
        engine::Engine& e = *made;
        for (const Config& config : Configs) {
            engine::Json entry = *fields;
            if (!typed) {
                entry["type"] = config.type;
            }
            engine::Json holder = engine::Json::object();
            holder["name"] = "Holder";
            holder["components"] = engine::Json::array();
            holder["components"].push_back(std::move(entry));
            engine::Json file = engine::Json::object();
            file["objects"] = engine::Json::array();
            file["objects"].push_back(std::move(holder));
            const auto layout = std::make_shared<const engine::Json>(std::move(file));
            std::vector<std::string> problems, warnings;
            engine::LayoutLoader(e.Content(), e.Components(), "config/fuzz.json")
                .Check(layout, problems, warnings);
            if (typed) {
                break;
            }
        }
    }
    if (typed) {
        return 0;
    }
    for (const Config& config : Configs) {
        const auto made = MakeFuzzEngine();
        if (Meant(*made, config, *fields)) {
            Play(*made, config, *fields);
        }
    }
    return 0;
}
