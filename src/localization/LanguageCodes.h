#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "localization/Language.h"

// Conversions between languages and their two-letter codes ("en", "de", ...), as used by the
// device locale, the command line and the content files.
class LanguageCodes {
  public:
    // The language of an ISO 639-1 code, ignoring case and any region ("pt-BR"); Unknown otherwise.
    static Language FromCode(std::string_view code);
    static std::string ToCode(Language language);
    // The language of a content name such as "English" or a code such as "en".
    static std::optional<Language> FromName(std::string_view name);
    // The language with this numeric value, when the game knows it.
    static std::optional<Language> FromNumber(long long value);
};
