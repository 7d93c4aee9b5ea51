#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GuestCFG.h"
#include "localization/TranslationReader.h"

namespace engine {
class Assets;
}

// Guests from content: the index "guests/guests.json" ({"guests": ["guests/girl.json", ...]})
// lists one file per guest, each holding every field of a guest. Problems are reported as one
// line each, "<file>: <field>: <what>".
class GuestLibrary {
  public:
    static constexpr const char* IndexFile = "guests/guests.json";
    using Guest = std::shared_ptr<const GuestCFG>;

    // The guest files listed by the index text, in order.
    static std::vector<std::string> ParseIndex(const std::string& text, const std::string& file,
                                               std::vector<std::string>& problems);
    static std::vector<std::string> ReadIndex(const engine::Assets& assets,
                                              std::vector<std::string>& problems);
    // A guest from the text of its file, or null when the text is not a JSON object. Missing or
    // mistyped fields keep their construction values.
    static Guest Parse(const std::string& text, const std::string& file,
                       std::vector<std::string>& problems,
                       const TranslationReader::AudioLoader& loader = {});

    // Reads one guest file off the main thread; `done` runs on the main thread at a later frame
    // with the guest, or with null when the file cannot be read (the reason is in the log).
    static void LoadAsync(std::string reference, std::function<void(Guest)> done,
                          TranslationReader::AudioLoader loader = {});
    // Reads the index, then every guest it lists; `done` gets the guests that loaded, in index
    // order, once every file has been answered.
    static void LoadAllAsync(std::function<void(std::vector<Guest>)> done,
                             TranslationReader::AudioLoader loader = {});

    // The start-up check of the index and every guest file: missing files, wrong types, unknown
    // pictures and clips, duplicate IDs, lines without a selectable language.
    static void Check(const engine::Assets& assets, std::vector<std::string>& problems);

  private:
    static void ParseInto(const nlohmann::ordered_json& json, const std::string& file,
                          std::vector<std::string>& problems,
                          const TranslationReader::AudioLoader& loader, GuestCFG& guest);
    static void CheckFile(const engine::Assets& assets, const std::string& file,
                          const std::vector<Language>& selectable,
                          std::vector<std::pair<std::int32_t, std::string>>& ids,
                          std::vector<std::string>& problems);
};
