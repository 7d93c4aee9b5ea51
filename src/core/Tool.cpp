/*
 * Finds the text or clip for a language, falling back to the default language and then to the
 * first entry. Both lookups share FirstOf but treat an entry without content differently on the
 * way down.
 */
#include "core/Tool.h"

#include <algorithm>

#include "save/SaveLoad.h"

namespace {

// The pointer leads into `entries`, so it is valid only while that list lives unchanged.
template <class Entry>
const Entry* FirstOf(const std::vector<Entry>& entries, Language language) {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [language](const Entry& e) { return e.language == language; });
    return it == entries.end() ? nullptr : &*it;
}

}  // namespace

std::string Tool::CheckedLanguageOrDefault(const std::vector<Translation>& translations,
                                           Language targetLanguage, Language defaultLanguage) {
    if (const Translation* target = FirstOf(translations, targetLanguage)) {
        // A target entry without text ends the search with an empty string.
        return target->translation.value_or("");
    }
    // A default entry without text is passed over.
    if (const Translation* fallback = FirstOf(translations, defaultLanguage);
        fallback != nullptr && fallback->translation) {
        return *fallback->translation;
    }
    if (!translations.empty() && translations.front().translation) {
        return *translations.front().translation;
    }
    return "Translation not available";
}

std::shared_ptr<const engine::AudioClip> Tool::CheckedLanguageOrDefault(
    const std::vector<TranslationAudio>& translations, Language targetLanguage,
    Language defaultLanguage) {
    if (const TranslationAudio* target = FirstOf(translations, targetLanguage)) {
        return target->Audio;
    }
    // Here a default entry ends the search even when its clip is null.
    if (const TranslationAudio* fallback = FirstOf(translations, defaultLanguage)) {
        return fallback->Audio;
    }
    return translations.empty() ? nullptr : translations.front().Audio;
}

void Tool::CpearPref() {
    // Without a shared store nothing is reset.
    if (SaveLoad* store = SaveLoad::Shared()) {
        store->ResetAllProgress();
    }
}
