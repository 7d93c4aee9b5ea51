/*
 * Converts between languages and their codes, names and numbers through one constant table. Each
 * lookup walks the rows in order and has its own answer for no match: Unknown, "xx" or an empty
 * optional. Unknown has no row, so the optional lookups never return it.
 */
#include "localization/LanguageCodes.h"

#include <array>
#include <cctype>
#include <utility>

namespace {

struct Entry {
    Language language;
    const char* code;
    const char* name;
};

constexpr std::array<Entry, 11> Entries{{
    {Language::Chinese, "zh", "Chinese"},
    {Language::English, "en", "English"},
    {Language::French, "fr", "French"},
    {Language::German, "de", "German"},
    {Language::Italian, "it", "Italian"},
    {Language::Japanese, "ja", "Japanese"},
    {Language::Korean, "ko", "Korean"},
    {Language::Portuguese, "pt", "Portuguese"},
    {Language::Russian, "ru", "Russian"},
    {Language::Spanish, "es", "Spanish"},
    {Language::Turkish, "tr", "Turkish"},
}};

// The cast matters: std::tolower is undefined for negative values, which non-ASCII bytes have
// where char is signed.
std::string Lower(std::string_view text) {
    std::string out;
    for (const char c : text) {
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

}  // namespace

Language LanguageCodes::FromCode(std::string_view code) {
    // "pt-BR" is cut at 2 and gives "pt"; without a separator, npos makes substr keep the whole
    // code.
    const std::size_t cut = code.find_first_of("-_.");
    const std::string base = Lower(code.substr(0, cut));
    for (const Entry& e : Entries) {
        if (base == e.code) {
            return e.language;
        }
    }
    return Language::Unknown;
}

std::string LanguageCodes::ToCode(Language language) {
    for (const Entry& e : Entries) {
        if (e.language == language) {
            return e.code;
        }
    }
    // Unknown ends here, and FromCode turns "xx" back into Unknown.
    return "xx";
}

// Cuts no region, unlike FromCode: "pt-BR" finds nothing.
std::optional<Language> LanguageCodes::FromName(std::string_view name) {
    const std::string lowered = Lower(name);
    for (const Entry& e : Entries) {
        if (lowered == Lower(e.name) || lowered == e.code) {
            return e.language;
        }
    }
    return std::nullopt;
}

// Unknown's own number, 43, also gives an empty optional.
std::optional<Language> LanguageCodes::FromNumber(long long value) {
    for (const Entry& e : Entries) {
        if (static_cast<long long>(e.language) == value) {
            return e.language;
        }
    }
    return std::nullopt;
}
