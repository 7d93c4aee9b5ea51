#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "localization/Language.h"
#include "localization/Translation.h"
#include "localization/TranslationAudio.h"

// Helpers shared by the whole game: the language lookup, the full progress reset, the shuffle.
class Tool {
  public:
    // The text for `targetLanguage`, else for `defaultLanguage` when it has one, else the first
    // entry's text, else "Translation not available".
    static std::string CheckedLanguageOrDefault(const std::vector<Translation>& translations,
                                                Language targetLanguage, Language defaultLanguage);
    // The clip of the first entry for `targetLanguage`, else for `defaultLanguage`, else of the
    // first entry; each of them may be none.
    static std::shared_ptr<const engine::AudioClip> CheckedLanguageOrDefault(
        const std::vector<TranslationAudio>& translations, Language targetLanguage,
        Language defaultLanguage);

    // Resets all saved progress through every live progress store.
    static void CpearPref();

    // Shuffles in place with the engine's generator `random` and returns the same list.
    template <class T>
    static std::vector<T>& MixList(std::vector<T>& list, engine::Random& random) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = random.Range(0, n);
            --n;
            std::swap(list[static_cast<std::size_t>(n)], list[static_cast<std::size_t>(k)]);
        }
        return list;
    }
};
