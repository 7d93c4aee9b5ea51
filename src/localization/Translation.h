#pragma once

#include <optional>
#include <string>

#include "localization/Language.h"

// One language's text of a localized line; the text is absent only in entries built at run time.
struct Translation {
    Language language = Language::Unknown;
    std::optional<std::string> translation;

    bool operator==(const Translation&) const = default;
};
