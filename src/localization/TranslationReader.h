#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "localization/Translation.h"
#include "localization/TranslationAudio.h"

// Reads the localized lists of content files: texts as [{"language": "en", "text": "Hi"}, ...]
// and voices as [{"language": "en", "audio": "voice/en/hi.ogg"}, ...]. A language is a code
// ("en", "pt-BR") or its number (10). Each problem is one line "<where>[i].<field>: <what>".
class TranslationReader {
  public:
    // Gives the clip an asset reference names, or none; supplied by the audio side.
    using AudioLoader =
        std::function<std::shared_ptr<const engine::AudioClip>(const std::string& reference)>;

    // One voice entry before its clip is loaded.
    struct AudioReference {
        Language language = Language::Unknown;
        std::string reference;
        std::string field;  // "<where>[i].audio", for problem lines
    };

    // Entries with an unknown language are left out; an entry without a text string keeps no
    // text. A value that is not a list yields an empty list.
    static std::vector<Translation> ReadTexts(const nlohmann::ordered_json& value,
                                              const std::string& where,
                                              std::vector<std::string>& problems);
    static std::vector<AudioReference> ReadAudioReferences(const nlohmann::ordered_json& value,
                                                           const std::string& where,
                                                           std::vector<std::string>& problems);
    // The voice list with each clip from `loader` (none without a loader or an empty reference).
    static std::vector<TranslationAudio> ReadAudios(const nlohmann::ordered_json& value,
                                                    const std::string& where,
                                                    std::vector<std::string>& problems,
                                                    const AudioLoader& loader);

  private:
    // Calls visit(entry, field, language) for each well-formed entry of a list; reports the rest.
    template <class Visit>
    static void ForEachEntry(const nlohmann::ordered_json& value, const std::string& where,
                             std::vector<std::string>& problems, Visit visit);
    static std::optional<Language> ReadLanguage(const nlohmann::ordered_json& entry,
                                                const std::string& field,
                                                std::vector<std::string>& problems);
};
