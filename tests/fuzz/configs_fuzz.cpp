// The night, tutorial, shop and event settings from any bytes: the fields of a JSON object are
// checked as the authored fields of each component that includes such a file, and problems are
// lines, never a crash. An object with its own "type" is checked as that component only.

#include <memory>
#include <string>
#include <vector>

#include "FuzzEngine.h"
#include "FuzzTarget.h"
#include "engine/io/Json.h"
#include "engine/scene/LayoutLoader.h"

PD_FUZZ_TARGET(configs)(const std::uint8_t* data, std::size_t size) {
    std::optional<engine::Json> fields =
        engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fields || !fields->is_object()) {
        return 0;
    }
    const auto made = MakeFuzzEngine();
    engine::Engine& e = *made;
    std::vector<std::string> types{"GamePlayController", "Tutorial", "ItemsManager", "GameEventer"};
    if (fields->contains("type")) {
        types.clear();
    }
    for (std::size_t i = 0; i == 0 || i < types.size(); ++i) {
        engine::Json entry = *fields;
        if (!types.empty()) {
            entry["type"] = types[i];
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
    }
    return 0;
}
