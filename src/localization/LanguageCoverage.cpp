/*
 * Finds the selectable languages a list lacks and folds them into one warning line per file. The
 * source's warnings are the only state kept between calls: a later list of the same file finds the
 * line by its start and extends it.
 */
#include "localization/LanguageCoverage.h"

#include <algorithm>
#include <string>

#include "engine/scene/FieldVisitor.h"
#include "localization/LanguageCodes.h"
#include "localization/SelectableLanguages.h"

namespace {

constexpr const char* Gap = ": missing translations: ";

}  // namespace

void LanguageCoverage::Check(const engine::FieldSource& source,
                             const std::vector<Language>& present) {
    if (!source.checkOnly) {
        return;
    }
    std::string lacking;
    for (const Language language : SelectableLanguages::Current(source.assets)) {
        if (std::find(present.begin(), present.end(), language) == present.end()) {
            lacking += (lacking.empty() ? "" : ", ") + LanguageCodes::ToCode(language);
        }
    }
    if (lacking.empty()) {
        return;
    }
    // `where` is "FILE: PATH.FIELD"; field names hold no ": ".
    const std::size_t cut = source.where.rfind(": ");
    // "a.json: lines.title" splits into "a.json" and "lines.title"; lacking Korean, it gives
    // "a.json: missing translations: lines.title (ko)".
    const std::string file = cut == std::string::npos ? source.where : source.where.substr(0, cut);
    const std::string list =
        (cut == std::string::npos ? std::string() : source.where.substr(cut + 2)) + " (" + lacking +
        ")";
    const std::string start = file + Gap;
    // A second list of that file, lines.end, appends ", lines.end (ko)" to the same line.
    for (std::string& line : source.warnings) {
        if (line.starts_with(start)) {
            line += ", " + list;
            return;
        }
    }
    source.warnings.push_back(start + list);
}
