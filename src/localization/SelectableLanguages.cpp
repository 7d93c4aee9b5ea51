/*
 * Turns the content's list of language codes into `Language` values. `Read` fetches the file's
 * text and `Parse` checks it, adding problem lines as it goes. `Current` puts a memo in front of
 * `Read`, shared by all callers and guarded by a mutex.
 */
#include "localization/SelectableLanguages.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/io/Assets.h"
#include "engine/io/Json.h"
#include "localization/LanguageCodes.h"

std::vector<Language> SelectableLanguages::Read(const engine::Assets& assets,
                                                std::vector<std::string>& problems) {
    if (!assets.Exists(File)) {
        problems.push_back(std::string(File) + ": file is missing");
        return {};
    }
    return Parse(assets.ReadText(File).value_or(""), File, problems);
}

std::vector<Language> SelectableLanguages::Current(const engine::Assets& assets) {
    struct Memo {
        std::string file;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written;
        std::vector<Language> languages;
    };
    static std::mutex guard;
    static Memo memo;
    const auto path = assets.Resolve(File);
    std::error_code failure;
    const std::uintmax_t size = path ? std::filesystem::file_size(*path, failure) : 0;
    // Asked only when the size was read without error, since a second call that succeeds would
    // clear the first error from `failure`.
    const auto written = path && !failure ? std::filesystem::last_write_time(*path, failure)
                                          : std::filesystem::file_time_type{};
    if (!path || failure) {
        // A file that cannot be found or examined gives an empty list and leaves the memo as it
        // is.
        return {};
    }
    // Held until the returned copy is made, so no other thread can refill the memo during the
    // copying.
    const std::lock_guard lock(guard);
    // One difference is enough to read again: an edit that keeps the size still shows in the write
    // time. The result of a faulty file is remembered too.
    if (memo.file != path->string() || memo.size != size || memo.written != written) {
        std::vector<std::string> ignored;  // the check of the file itself reports them
        memo = {path->string(), size, written, Read(assets, ignored)};
    }
    return memo.languages;
}

std::vector<Language> SelectableLanguages::Parse(const std::string& text, const std::string& file,
                                                 std::vector<std::string>& problems) {
    const std::optional<engine::Json> parsed = engine::ParseJson(text);
    if (!parsed || !parsed->is_object()) {
        problems.push_back(file + ": not a JSON object");
        return {};
    }
    const engine::Json& json = *parsed;
    const auto list = json.find("selectable");
    if (list == json.end() || !list->is_array()) {
        problems.push_back(file + ": selectable: expected a list of language codes");
        return {};
    }
    std::vector<Language> languages;
    // A bad entry is reported and skipped, and a repeated language is dropped without a line:
    // ["en", 10, "en", "de"] gives English and German, with one problem for selectable[1], as
    // numbers are not accepted here.
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& code = (*list)[i];
        const Language language =
            code.is_string() ? LanguageCodes::FromCode(code.get<std::string>()) : Language::Unknown;
        if (language == Language::Unknown) {
            problems.push_back(file + ": selectable[" + std::to_string(i) + "]: unknown language " +
                               code.dump());
        } else if (std::find(languages.begin(), languages.end(), language) == languages.end()) {
            languages.push_back(language);
        }
    }
    return languages;
}
