/*
 * Turns JSON lists of localized texts and voices into typed entries, adding a problem line for a
 * fault and carrying on with the next entry. ForEachEntry does the walk both kinds share: it
 * checks the list and each object, has ReadLanguage settle the language, and passes good entries
 * to the caller's visitor. ReadTexts and ReadAudioReferences supply the visitors, and ReadAudios
 * builds on the references by loading their clips. Results keep the order of the list, duplicates
 * included.
 */
#include "localization/TranslationReader.h"

#include "localization/LanguageCodes.h"

namespace {

bool IsList(const nlohmann::ordered_json& value, const std::string& where,
            std::vector<std::string>& problems) {
    if (!value.is_array()) {
        problems.push_back(where + ": expected a list");
        return false;
    }
    return true;
}

// Builds the path used in problem lines: "intro.lines" with index 2 gives "intro.lines[2]",
// counted from zero.
std::string Entry(const std::string& where, std::size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

}  // namespace

// The template is defined in this source file, so its callers have to be here too; both pass
// lambdas.
template <class Visit>
void TranslationReader::ForEachEntry(const nlohmann::ordered_json& value, const std::string& where,
                                     std::vector<std::string>& problems, Visit visit) {
    if (!IsList(value, where, problems)) {
        return;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto& entry = value[i];
        const std::string field = Entry(where, i);
        if (!entry.is_object()) {
            problems.push_back(field + ": expected an object");
            // One bad entry does not end the walk, so a single pass reports the faults of the
            // whole list.
            continue;
        }
        // An empty result has already been reported by ReadLanguage, so the entry is skipped
        // without a second line.
        if (const auto language = ReadLanguage(entry, field, problems)) {
            visit(entry, field, *language);
        }
    }
}

// Every path that returns an empty optional adds exactly one problem line, which ForEachEntry
// relies on when it skips an entry silently.
std::optional<Language> TranslationReader::ReadLanguage(const nlohmann::ordered_json& entry,
                                                        const std::string& field,
                                                        std::vector<std::string>& problems) {
    const auto it = entry.find("language");
    if (it == entry.end()) {
        problems.push_back(field + ".language: missing field");
        return std::nullopt;
    }
    std::optional<Language> language;
    if (it->is_string()) {
        const Language coded = LanguageCodes::FromCode(it->get<std::string>());
        // Unknown is turned into an empty optional, so a bad code and a bad number share the
        // report below.
        if (coded != Language::Unknown) {
            language = coded;
        }
    } else if (it->is_number_integer()) {
        // The wide type keeps a large number from being narrowed to int and matching a language by
        // accident. A fraction such as 10.5 is not an integer and takes the next branch.
        language = LanguageCodes::FromNumber(it->get<long long>());
    } else {
        problems.push_back(field + ".language: expected a language code or number");
        // Returns here so that a value of the wrong type does not get the "unknown language" line
        // as well.
        return std::nullopt;
    }
    if (!language) {
        problems.push_back(field + ".language: unknown language " + it->dump());
    }
    return language;
}

std::vector<Translation> TranslationReader::ReadTexts(const nlohmann::ordered_json& value,
                                                      const std::string& where,
                                                      std::vector<std::string>& problems) {
    std::vector<Translation> texts;
    ForEachEntry(
        value, where, problems,
        [&](const nlohmann::ordered_json& entry, const std::string& field, Language language) {
            Translation translation;
            translation.language = language;
            // A missing or non-string text is reported, yet the entry is still added with its text
            // absent, so its language counts as present in the result.
            if (const auto text = entry.find("text"); text != entry.end() && text->is_string()) {
                translation.translation = text->get<std::string>();
            } else {
                problems.push_back(field + ".text: " +
                                   (text == entry.end() ? "missing field" : "expected a string"));
            }
            texts.push_back(std::move(translation));
        });
    return texts;
}

std::vector<TranslationReader::AudioReference> TranslationReader::ReadAudioReferences(
    const nlohmann::ordered_json& value, const std::string& where,
    std::vector<std::string>& problems) {
    std::vector<AudioReference> references;
    ForEachEntry(
        value, where, problems,
        [&](const nlohmann::ordered_json& entry, const std::string& field, Language language) {
            // The reference starts empty, which stands for no clip. The field path travels with it
            // so that a later step can report a clip that cannot be found.
            AudioReference reference{language, "", field + ".audio"};
            if (const auto audio = entry.find("audio");
                audio != entry.end() && audio->is_string()) {
                reference.reference = audio->get<std::string>();
            } else if (audio != entry.end() && !audio->is_null()) {
                // A missing or null audio is a valid way to say there is no clip; only another
                // non-string type is a problem, and even then the entry stays, with an empty
                // reference.
                problems.push_back(reference.field + ": expected an asset reference");
            }
            references.push_back(std::move(reference));
        });
    return references;
}

// Gives one result for each reference, in the same order, whether or not it has a clip.
std::vector<TranslationAudio> TranslationReader::ReadAudios(const nlohmann::ordered_json& value,
                                                            const std::string& where,
                                                            std::vector<std::string>& problems,
                                                            const AudioLoader& loader) {
    std::vector<TranslationAudio> audios;
    for (const AudioReference& reference : ReadAudioReferences(value, where, problems)) {
        TranslationAudio audio;
        audio.language = reference.language;
        // Calling an empty std::function throws, so the loader is tested first; without it the
        // clip stays null.
        if (loader && !reference.reference.empty()) {
            audio.Audio = loader(reference.reference);
        }
        audios.push_back(std::move(audio));
    }
    return audios;
}
