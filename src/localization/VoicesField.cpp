/*
 * Connects a list of voice clips to the field system, either loading the clips or only checking
 * that they exist. Both ways of reading fill the list with the same languages, so the coverage
 * step after them needs no second form.
 */
#include "localization/VoicesField.h"

#include "engine/audio/AudioClip.h"
#include "engine/io/Assets.h"
#include "localization/LanguageCodes.h"
#include "localization/LanguageCoverage.h"
#include "localization/TranslationReader.h"

VoicesField::VoicesField(std::vector<TranslationAudio>& list) : _list(list) {}

void VoicesField::Read(const engine::FieldSource& source) {
    // Earlier fields may have left problems, so only growth past this count marks this list as
    // broken.
    const std::size_t before = source.problems.size();
    if (source.checkOnly) {
        _list.clear();
        for (const auto& entry :
             TranslationReader::ReadAudioReferences(source.value, source.where, source.problems)) {
            // An empty reference means no clip and is not looked up.
            if (!entry.reference.empty() && !source.assets.Exists(entry.reference)) {
                source.problems.push_back(entry.field + ": unknown clip " + entry.reference);
            }
            // The null clip is deliberate: the check needs just the language of each entry.
            _list.push_back({entry.language, nullptr});
        }
    } else {
        _list = TranslationReader::ReadAudios(source.value, source.where, source.problems,
                                              source.loadClip);
    }
    if (source.problems.size() != before || _list.empty()) {
        return;
    }
    std::vector<Language> present;
    for (const TranslationAudio& entry : _list) {
        present.push_back(entry.language);
    }
    // Check returns at once on a real load, so this adds warnings only during a content check.
    LanguageCoverage::Check(source, present);
}

engine::Json VoicesField::Write() const {
    engine::Json list = engine::Json::array();
    for (const TranslationAudio& entry : _list) {
        // A clip is written as its reference, not its sound data; an entry without one gets null.
        list.push_back({{"language", LanguageCodes::ToCode(entry.language)},
                        {"audio", entry.Audio ? engine::Json(entry.Audio->Reference())
                                              : engine::Json(nullptr)}});
    }
    return list;
}
