#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GuestCFG.h"
#include "engine/io/Json.h"
#include "localization/TranslationReader.h"

namespace engine {
class Assets;
class Engine;
}  // namespace engine

// Guests from content: the index "guests/guests.json" ({"guests": ["guests/girl.json", ...]})
// lists one file per guest, each holding every field of a guest (GuestCFG::Describe). Problems
// are reported as one line each, "<file>: <field>: <what>".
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
    // mistyped fields keep their construction values; `loader` gives the voice clips.
    static Guest Parse(const std::string& text, const std::string& file,
                       const engine::Assets& assets, std::vector<std::string>& problems,
                       const TranslationReader::AudioLoader& loader = {});

    // Reads and parses one guest file of `engine`'s content on the loading thread, where `loader`
    // opens its voices too; `done` runs on the main thread at a later frame with the guest, or
    // with null when the file cannot be read (the reason is in the log).
    static void LoadAsync(engine::Engine& engine, std::string reference,
                          std::function<void(Guest)> done,
                          TranslationReader::AudioLoader loader = {});
    // Reads the index, then every guest it lists; `done` gets the guests that loaded, in index
    // order, once every file has been answered.
    static void LoadAllAsync(engine::Engine& engine, std::function<void(std::vector<Guest>)> done,
                             TranslationReader::AudioLoader loader = {});

    // The start-up check of the index and every guest file. Problems: missing files, wrong or
    // unknown fields, unknown pictures and clips. Warnings, for what the game plays with a
    // fall-back: two guests sharing an ID, lists that lack a selectable language.
    static void Check(const engine::Assets& assets, std::vector<std::string>& problems,
                      std::vector<std::string>& warnings);
    // The same check of one guest file named elsewhere than in the index (a night event's own
    // guest): its problems and its missing translations.
    static void CheckFile(const engine::Assets& assets, const std::string& file,
                          std::vector<std::string>& problems, std::vector<std::string>& warnings);

  private:
    static void Read(const engine::Json& json, const std::string& file,
                     const engine::Assets& assets, bool checkOnly,
                     const TranslationReader::AudioLoader& loader,
                     std::vector<std::string>& problems, std::vector<std::string>& warnings,
                     GuestCFG& guest);
};
