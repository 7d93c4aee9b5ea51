/*
 * Keeps one registered `CurrentLanguage` for static access and broadcasts the changes made through
 * `Set`.
 */
#include "localization/CurrentLanguage.h"

#include "engine/Host.h"
#include "engine/scene/Registered.h"
#include "localization/LanguageCodes.h"

namespace {
engine::Registered<CurrentLanguage> registered;
}  // namespace

CurrentLanguage* CurrentLanguage::Instance() {
    return registered.Get();
}

Language CurrentLanguage::OrEnglish() {
    const CurrentLanguage* current = Instance();
    return current != nullptr ? current->Get() : Language::English;
}

Language CurrentLanguage::OfDevice(engine::Host& platform) {
    const auto languages = platform.PreferredLanguages();
    // Later entries are not tried: an unknown first language gives Unknown even when English comes
    // second.
    return languages.empty() ? Language::Unknown : LanguageCodes::FromCode(languages.front());
}

void CurrentLanguage::Register(engine::Component& owner) {
    registered.Set(owner, [this] { return this; });
}

void CurrentLanguage::Set(Language language) {
    // Stored before the broadcast, so a listener that calls `Get` already sees the new language.
    _language = language;
    Changed.Invoke(language);
}
