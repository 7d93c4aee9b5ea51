/*
 * Turns the guest index and the guest files it names into GuestCFG objects, either for play or for
 * a check of the content. Both paths end in the same field reader: loading keeps the guests it
 * built, while the check throws them away and keeps only the messages. An asynchronous load reads
 * and parses each file on the loading thread, then hands the guest to a callback, and loading the
 * whole index gathers those callbacks into one list in index order. Trouble with a file is
 * collected as text in the caller's list and does not stop the other files.
 */
#include "core/GuestLibrary.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/Engine.h"
#include "engine/io/Assets.h"
#include "engine/io/JsonReader.h"
#include "engine/scene/FieldReader.h"
#include "localization/SelectableLanguages.h"

namespace {

// Text that does not parse and valid JSON of another kind, such as a bare list, both give nullopt,
// so callers may look up keys without testing the type again.
std::optional<engine::Json> ParseObject(const std::string& text) {
    auto json = engine::ParseJson(text);
    if (!json || !json->is_object()) {
        return std::nullopt;
    }
    return json;
}

}  // namespace

// A bad entry costs only itself: a list of "a", 5, "b" returns "a" and "b" and reports guests[1].
// The positions in the result can therefore differ from those in the file, which is why the report
// uses the index in the file.
std::vector<std::string> GuestLibrary::ParseIndex(const std::string& text, const std::string& file,
                                                  std::vector<std::string>& problems) {
    const auto json = ParseObject(text);
    if (!json) {
        problems.push_back(file + ": not a JSON object");
        return {};
    }
    engine::JsonReader index(*json, file, problems);
    // This has to come before at(), which needs the key to be present.
    if (!index.Require("guests")) {
        return {};
    }
    const engine::Json& list = json->at("guests");
    if (!list.is_array()) {
        index.Report("guests", "expected a list of guest files");
        return {};
    }
    std::vector<std::string> references;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].is_string()) {
            references.push_back(list[i].get<std::string>());
        } else {
            index.Report("guests[" + std::to_string(i) + "]", "expected an asset reference");
        }
    }
    return references;
}

// An empty result can mean a missing file, a malformed one or an empty list; only the problems
// tell these apart.
std::vector<std::string> GuestLibrary::ReadIndex(const engine::Assets& assets,
                                                 std::vector<std::string>& problems) {
    if (!assets.Exists(IndexFile)) {
        problems.push_back(std::string(IndexFile) + ": file is missing");
        return {};
    }
    return ParseIndex(assets.ReadText(IndexFile).value_or(""), IndexFile, problems);
}

void GuestLibrary::Read(const engine::Json& json, const std::string& file,
                        const engine::Assets& assets, bool checkOnly,
                        const TranslationReader::AudioLoader& loader,
                        std::vector<std::string>& problems, std::vector<std::string>& warnings,
                        GuestCFG& guest) {
    engine::FieldReader::Context context;
    context.assets = &assets;
    context.checkOnly = checkOnly;
    context.warnings = &warnings;
    context.loadClip = loader;
    engine::FieldReader::Read(guest, engine::JsonReader(json, file, problems), context);
}

// Returns null only when the text is not a JSON object. Field errors go into the problems and the
// guest is still returned, so a non-null result does not mean that every field was read.
GuestLibrary::Guest GuestLibrary::Parse(const std::string& text, const std::string& file,
                                        const engine::Assets& assets,
                                        std::vector<std::string>& problems,
                                        const TranslationReader::AudioLoader& loader) {
    const auto json = ParseObject(text);
    if (!json) {
        problems.push_back(file + ": not a JSON object");
        return nullptr;
    }
    auto guest = std::make_shared<GuestCFG>();
    std::vector<std::string> warnings;  // told by the start-up check already
    Read(*json, file, assets, false, loader, problems, warnings, *guest);
    return guest;
}

// The callback also runs when the load fails, then with a null guest, so a caller can count
// answers. The engine is captured by reference and has to outlive the load; the loader is called
// on the loading thread.
void GuestLibrary::LoadAsync(engine::Engine& engine, std::string reference,
                             std::function<void(Guest)> done,
                             TranslationReader::AudioLoader loader) {
    // The file is read and parsed, and its voices opened, on the loading thread; the main thread
    // only takes the guest and says what was wrong with it.
    struct Loaded {
        Guest guest;
        std::vector<std::string> problems;
    };
    // Shared by both steps: the loading step fills it, and the finishing step reads it afterwards.
    auto loaded = std::make_shared<Loaded>();
    engine::Assets& assets = engine.Content();
    assets.RunAsync(
        [&assets, loaded, reference = std::move(reference), loader = std::move(loader)] {
            std::string problem;
            const std::optional<std::string> text = assets.ReadTextQuiet(reference, problem);
            if (!text) {
                // Kept for the finishing step to log; returning here leaves the guest null.
                loaded->problems.push_back(problem);
                return;
            }
            loaded->guest = Parse(*text, reference, assets, loaded->problems, loader);
        },
        [&engine, loaded, done = std::move(done)] {
            for (const std::string& problem : loaded->problems) {
                engine.Logger().Write(problem);
            }
            done(std::move(loaded->guest));
        });
}

// Guests keep the order of the index whatever order their loads finish in. With three references
// of which the second fails, the slots end as A, null, C and the callback receives A, C.
void GuestLibrary::LoadAllAsync(engine::Engine& engine,
                                std::function<void(std::vector<Guest>)> done,
                                TranslationReader::AudioLoader loader) {
    engine.Content().LoadTextAsync(
        IndexFile, [&engine, done = std::move(done),
                    loader = std::move(loader)](std::optional<std::string> text) mutable {
            std::vector<std::string> problems;
            const auto references =
                text ? ParseIndex(*text, IndexFile, problems) : std::vector<std::string>{};
            for (const std::string& problem : problems) {
                engine.Logger().Write(problem);
            }
            // With no loads to start, no answer would ever arrive to trigger the final callback,
            // so it is called here.
            if (references.empty()) {
                done({});
                return;
            }
            struct Gathering {
                std::vector<Guest> slots;
                std::size_t answered = 0;
                std::function<void(std::vector<Guest>)> done;
            };
            auto gathering = std::make_shared<Gathering>();
            // Sized before the first load starts, because each answer writes to its own slot and
            // the slot count tells when all are in.
            gathering->slots.resize(references.size());
            gathering->done = std::move(done);
            for (std::size_t i = 0; i < references.size(); ++i) {
                LoadAsync(
                    engine, references[i],
                    [gathering, i](Guest guest) {
                        gathering->slots[i] = std::move(guest);
                        // Failed loads count too, otherwise one bad file would hold back the whole
                        // list. With three slots, answers 1 and 2 return here and answer 3 goes
                        // on.
                        if (++gathering->answered < gathering->slots.size()) {
                            return;
                        }
                        std::vector<Guest> loaded;
                        for (Guest& slot : gathering->slots) {
                            if (slot) {
                                loaded.push_back(std::move(slot));
                            }
                        }
                        gathering->done(std::move(loaded));
                    },
                    loader);
            }
        });
}

void GuestLibrary::Check(const engine::Assets& assets, std::vector<std::string>& problems,
                         std::vector<std::string>& warnings) {
    SelectableLanguages::Read(assets, problems);
    // The first guest file to use each ID.
    std::vector<std::pair<std::int32_t, std::string>> ids;
    for (const std::string& file : ReadIndex(assets, problems)) {
        if (!assets.Exists(file)) {
            // An empty reason is reported as a missing file; otherwise the reason is appended to
            // the message.
            const std::string why = assets.WhyNot(file);
            problems.push_back(file +
                               (why.empty() ? ": file is missing" : ": cannot be read" + why) +
                               " (listed in " + IndexFile + ")");
            continue;
        }
        const auto json = ParseObject(assets.ReadText(file).value_or(""));
        if (!json) {
            problems.push_back(file + ": not a JSON object");
            continue;
        }
        // The list already holds messages from earlier files, so this file is judged by whether
        // the count grows, not by whether the list is empty.
        const std::size_t before = problems.size();
        GuestCFG guest;
        Read(*json, file, assets, true, {}, problems, warnings, guest);
        if (problems.size() != before) {
            continue;  // a broken file stops the game anyway; its ID is not compared
        }
        const auto same = std::find_if(
            ids.begin(), ids.end(), [&guest](const auto& seen) { return seen.first == guest.ID; });
        // Only the first file with an ID is recorded, so if three files share ID 7, the second and
        // the third are both reported against the first.
        if (same == ids.end()) {
            ids.emplace_back(guest.ID, file);
        } else {
            warnings.push_back(file + ": ID: " + std::to_string(guest.ID) + " is also used by " +
                               same->second + "; the two count as one guest");
        }
    }
}

// Checks one file by itself: neither the index nor the languages are read, and its ID is not
// compared with other guests.
void GuestLibrary::CheckFile(const engine::Assets& assets, const std::string& file,
                             std::vector<std::string>& problems,
                             std::vector<std::string>& warnings) {
    const auto json = ParseObject(assets.ReadText(file).value_or(""));
    if (!json) {
        problems.push_back(file + ": not a JSON object");
        return;
    }
    GuestCFG guest;
    Read(*json, file, assets, true, {}, problems, warnings, guest);
}
