/*
 * Connects a list of translations to the field system, reading it from JSON and writing it back.
 * Read replaces the list first and passes its languages to the coverage check only if reading
 * added no problem.
 */
#include "localization/TranslationsField.h"

#include "localization/LanguageCodes.h"
#include "localization/LanguageCoverage.h"
#include "localization/TranslationReader.h"

TranslationsField::TranslationsField(std::vector<Translation>& list, Empty empty)
    : _list(list), _empty(empty) {}

void TranslationsField::Read(const engine::FieldSource& source) {
    // The problem list may already hold lines from other fields, so growth is what shows a fault
    // in this one.
    const std::size_t before = source.problems.size();
    _list = TranslationReader::ReadTexts(source.value, source.where, source.problems);
    // A broken list is a problem already; what it lacks is not told on top.
    if (source.problems.size() != before || (_list.empty() && _empty == Empty::IsNone)) {
        return;
    }
    std::vector<Language> present;
    for (const Translation& entry : _list) {
        present.push_back(entry.language);
    }
    LanguageCoverage::Check(source, present);
}

engine::Json TranslationsField::Write() const {
    engine::Json list = engine::Json::array();
    // An absent text is written as null, which keeps it apart from an empty string.
    for (const Translation& entry : _list) {
        list.push_back({{"language", LanguageCodes::ToCode(entry.language)},
                        {"text", entry.translation ? engine::Json(*entry.translation)
                                                   : engine::Json(nullptr)}});
    }
    return list;
}
