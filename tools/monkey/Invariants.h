#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What holds on every screen of the game whatever the player did, read from outside: from a dump
// line, from the saved record in the data folder and from what the game wrote on its standard
// error. Each check returns the first broken rule as a short sentence, or nothing.
class Invariants {
  public:
    using Json = nlohmann::ordered_json;

    // Components that freeze the game while they are up (their object is active): the game-over
    // panels, the pause menu and the offer of money for an advertisement.
    static bool Freezes(const std::string& componentType);

    // The paths of the freezing panels up in a dump line, in drawing order.
    static std::vector<std::string> FreezersOf(const Json& dump);
    // A dump line: the time scale is 0 while a freezing panel or an advertisement (`AdOverlay`)
    // is up or the game has no focus, and 1 otherwise; no treat stack and no scanner holds fewer
    // than 0. The freezing panels do not count one another, so once two were up together
    // (`overlapped`), hiding one lets time run under the other: then a panel up says nothing of
    // the scale until none is up. An advertisement holds the scale at 0 all the same.
    static std::optional<std::string> OfDump(const Json& dump, bool focused,
                                             bool overlapped = false);
    // The stored preferences of `dataDir`, when there are any: a JSON object whose "Progress"
    // is the text of a JSON object, with no count of treats or scanner charges below 0.
    static std::optional<std::string> OfSavedRecord(const std::filesystem::path& dataDir);
    // The first line of a sanitizer's report in `errors` (the game's standard error).
    static std::optional<std::string> SanitizerReport(const std::string& errors);
};
