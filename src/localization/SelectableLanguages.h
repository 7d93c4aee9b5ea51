#pragma once

#include <string>
#include <vector>

#include "localization/Language.h"
#include "localization/Translation.h"

namespace engine {
class Assets;
}

// The languages a player can pick, read from content ({"selectable": ["en", "ru", ...]}); every
// spoken line needs an entry for each of them, since subtitles do not fall back.
class SelectableLanguages {
  public:
    static constexpr const char* File = "languages.json";

    // The listed languages in order; one problem line per fault in the file.
    static std::vector<Language> Read(const engine::Assets& assets,
                                      std::vector<std::string>& problems);
    static std::vector<Language> Parse(const std::string& text, const std::string& file,
                                       std::vector<std::string>& problems);
    // Adds "<where>: no entry for language \"xx\"" for each selectable language the line lacks.
    static void CheckLine(const std::vector<Translation>& line, const std::string& where,
                          const std::vector<Language>& selectable,
                          std::vector<std::string>& problems);
};
