#pragma once

#include <vector>

#include "localization/Language.h"

namespace engine {
struct FieldSource;
}

// Warns, while content is checked, about a localized list that lacks an entry for a selectable
// language (content/languages.json): the game plays such a list in English. One warning line per
// file names every such list of the file and the languages it lacks.
class LanguageCoverage {
  public:
    // Adds the list at `source` to its file's warning line when `present` lacks a selectable
    // language; nothing on a real load, which the check has already covered.
    static void Check(const engine::FieldSource& source, const std::vector<Language>& present);
};
