#pragma once

#include "engine/event/Broadcast.h"
#include "localization/Language.h"

namespace engine {
class Component;
class Host;
}  // namespace engine

// The language the game speaks now, kept by the services object for the whole run and reached
// from every floor of the game: set at start from the device's language and by the player's
// choice, each change broadcast to the texts, buttons and passports that show it.
class CurrentLanguage {
  public:
    // The one kept by a live services object, or null (before start-up, in a test without one).
    static CurrentLanguage* Instance();
    // The current language; English without a services object.
    static Language OrEnglish();
    // The device's own language (its first preferred one); Unknown when it names none we know.
    static Language OfDevice(engine::Host& platform);

    // Makes this the one `Instance` gives while `owner` lives.
    void Register(engine::Component& owner);

    Language Get() const { return _language; }
    // Keeps `language` and tells every listener of Changed.
    void Set(Language language);
    // Keeps `language` and tells nobody (the start language, chosen before anything listens).
    void Start(Language language) { _language = language; }

    engine::Broadcast<Language> Changed;

  private:
    Language _language = Language::English;
};
