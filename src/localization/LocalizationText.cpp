/*
 * Picks one entry of a translation list and puts its text on a label. `Start` shows the current
 * language and then listens for changes; both ways lead through `Translate`, which leaves the
 * picking to `Choose`. Replacing the list does not touch the label unless `Translate` is called
 * after it.
 */
#include "localization/LocalizationText.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "localization/CurrentLanguage.h"
#include "localization/LanguageCodes.h"
#include "localization/TranslationsField.h"

// The list starts with an English entry, so `Choose` has its fallback until a layout or a setter
// replaces the list.
LocalizationText::LocalizationText()
    : _translations{{Language::Russian, "текст"},   {Language::English, "text"},
                    {Language::Turkish, "text"},    {Language::Spanish, "text"},
                    {Language::Portuguese, "text"}, {Language::German, "text"},
                    {Language::French, "text"}} {}

void LocalizationText::Describe(engine::FieldVisitor& fields) {
    fields.Field("_text", _text);
    TranslationsField translations(_translations);
    fields.Field("_translations", translations);
}

void LocalizationText::TextsToFit(std::vector<engine::ShownText>& texts) const {
    if (!_text) {
        return;
    }
    for (const Translation& entry : _translations) {
        if (entry.translation) {
            texts.push_back(
                {_text.Get(), LanguageCodes::ToCode(entry.language), *entry.translation});
        }
    }
}

void LocalizationText::Start() {
    CurrentLanguage* current = CurrentLanguage::Instance();
    if (current == nullptr) {
        return;
    }
    Translate(current->Get());
    Listen(current->Changed, [this](Language language) { Translate(language); });
}

void LocalizationText::Translate(Language language) {
    const Translation* chosen = Choose(language);
    // With neither the current language nor English the label keeps what it shows.
    if (_text && chosen != nullptr) {
        // An entry without text empties the label, whereas a missing entry leaves it alone.
        _text->SetText(chosen->translation.value_or(""));
    }
}

void LocalizationText::SetTranslations(std::vector<Translation> translations) {
    _translations = std::move(translations);
}

void LocalizationText::SetLocalization(std::vector<Translation> translations) {
    _translations = std::move(translations);
    if (CurrentLanguage::Instance() != nullptr) {
        // Passes the device's language, which can differ from the current one that `Choose` tests
        // the list for.
        Translate(CurrentLanguage::OfDevice(GetEngine().Platform()));
    }
}

const Translation* LocalizationText::Choose(Language language) const {
    const CurrentLanguage* current = CurrentLanguage::Instance();
    const auto first = [this](Language wanted) -> const Translation* {
        const auto found =
            std::find_if(_translations.begin(), _translations.end(),
                         [wanted](const Translation& entry) { return entry.language == wanted; });
        // Points into `_translations`, so the result holds only until the list is replaced.
        return found == _translations.end() ? nullptr : &*found;
    };
    // The current language decides whether `language` is looked up at all. With a list of English
    // and German, current French gives the English entry whatever is asked for; current German
    // gives the entry asked for, or null if that is, say, Japanese.
    const bool hasCurrent = current != nullptr && first(current->Get()) != nullptr;
    return first(hasCurrent ? language : Language::English);
}
