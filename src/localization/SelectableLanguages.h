#pragma once

#include <string>
#include <vector>

#include "localization/Language.h"

namespace engine {
class Assets;
}

// The languages a player can pick, read from content ({"selectable": ["en", "ru", ...]}); a
// localized list without an entry for one of them is played in English (see LanguageCoverage).
class SelectableLanguages {
  public:
    static constexpr const char* File = "languages.json";

    // The listed languages in order; one problem line per fault in the file.
    static std::vector<Language> Read(const engine::Assets& assets,
                                      std::vector<std::string>& problems);
    // The same without problem lines, read again only when the file changed: the content check
    // asks for every localized list of every file.
    static std::vector<Language> Current(const engine::Assets& assets);
    static std::vector<Language> Parse(const std::string& text, const std::string& file,
                                       std::vector<std::string>& problems);
};
