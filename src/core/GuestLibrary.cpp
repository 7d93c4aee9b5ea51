#include "core/GuestLibrary.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "engine/io/Assets.h"
#include "localization/SelectableLanguages.h"
#include "save/JsonFields.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<std::string_view, 12> GuestFields{
    "ID",     "View",       "ViewGuest", "Titles", "Names", "Purposes",
    "Places", "Monologues", "Audios",    "Ending", "Type",  "IsTrue"};
constexpr std::array<std::string_view, 3> EndingFields{"Descriptions", "Sprite", "AudioClip"};

// Reports a missing field; null then.
const Json* Required(const Json& object, const char* key, const std::string& field,
                     std::vector<std::string>& problems) {
    const Json* value = JsonFields::Find(object, key);
    if (value == nullptr) {
        problems.push_back(field + ": missing");
    }
    return value;
}

template <std::size_t N>
void ReportUnknownFields(const Json& object, const std::array<std::string_view, N>& known,
                         const std::string& where, std::vector<std::string>& problems) {
    for (const auto& item : object.items()) {
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            problems.push_back(where + item.key() + ": unknown field");
        }
    }
}

void ReadPicture(const Json& object, const char* key, const std::string& field,
                 std::vector<std::string>& problems, std::string& picture) {
    if (const Json* value = Required(object, key, field, problems)) {
        if (value->is_string()) {
            picture = value->get<std::string>();
        } else {
            problems.push_back(field + ": expected a picture reference");
        }
    }
}

void ReadTexts(const Json& object, const char* key, const std::string& field,
               std::vector<std::string>& problems, std::vector<Translation>& texts) {
    if (const Json* value = Required(object, key, field, problems)) {
        texts = TranslationReader::ReadTexts(*value, field, problems);
    }
}

void ReadAudios(const Json& object, const char* key, const std::string& field,
                std::vector<std::string>& problems, const TranslationReader::AudioLoader& loader,
                std::vector<TranslationAudio>& audios) {
    if (const Json* value = Required(object, key, field, problems)) {
        audios = TranslationReader::ReadAudios(*value, field, problems, loader);
    }
}

std::optional<Json> ParseObject(const std::string& text) {
    auto json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    return json;
}

void CheckPicture(const engine::Assets& assets, const std::string& picture,
                  const std::string& field, std::vector<std::string>& problems) {
    if (!picture.empty() && !assets.Exists(picture)) {
        problems.push_back(field + ": unknown picture \"" + picture + "\"");
    }
}

void CheckClips(const engine::Assets& assets, const Json& guest, const char* key,
                const std::string& where, std::vector<std::string>& problems) {
    const Json* list = JsonFields::Find(guest, key);
    if (list == nullptr) {
        return;
    }
    std::vector<std::string> ignored;  // shape problems are reported by the parse already
    for (const auto& clip : TranslationReader::ReadAudioReferences(*list, where, ignored)) {
        if (!clip.reference.empty() && !assets.Exists(clip.reference)) {
            problems.push_back(clip.field + ": unknown clip \"" + clip.reference + "\"");
        }
    }
}

}  // namespace

std::vector<std::string> GuestLibrary::ParseIndex(const std::string& text, const std::string& file,
                                                  std::vector<std::string>& problems) {
    const auto json = ParseObject(text);
    if (!json) {
        problems.push_back(file + ": not a JSON object");
        return {};
    }
    const Json* list = Required(*json, "guests", file + ": guests", problems);
    if (list == nullptr) {
        return {};
    }
    if (!list->is_array()) {
        problems.push_back(file + ": guests: expected a list of guest files");
        return {};
    }
    std::vector<std::string> references;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].is_string()) {
            references.push_back((*list)[i].get<std::string>());
        } else {
            problems.push_back(file + ": guests[" + std::to_string(i) +
                               "]: expected an asset reference");
        }
    }
    return references;
}

std::vector<std::string> GuestLibrary::ReadIndex(const engine::Assets& assets,
                                                 std::vector<std::string>& problems) {
    if (!assets.Exists(IndexFile)) {
        problems.push_back(std::string(IndexFile) + ": file is missing");
        return {};
    }
    return ParseIndex(assets.ReadText(IndexFile).value_or(""), IndexFile, problems);
}

GuestLibrary::Guest GuestLibrary::Parse(const std::string& text, const std::string& file,
                                        std::vector<std::string>& problems,
                                        const TranslationReader::AudioLoader& loader) {
    const auto json = ParseObject(text);
    if (!json) {
        problems.push_back(file + ": not a JSON object");
        return nullptr;
    }
    auto guest = std::make_shared<GuestCFG>();
    ParseInto(*json, file, problems, loader, *guest);
    return guest;
}

void GuestLibrary::ParseInto(const Json& json, const std::string& file,
                             std::vector<std::string>& problems,
                             const TranslationReader::AudioLoader& loader, GuestCFG& guest) {
    const std::string at = file + ": ";
    ReportUnknownFields(json, GuestFields, at, problems);
    if (const Json* id = Required(json, "ID", at + "ID", problems)) {
        if (const auto number = JsonFields::ToInt32(*id)) {
            guest.ID = *number;
        } else {
            problems.push_back(at + "ID: expected a 32-bit integer");
        }
    }
    ReadPicture(json, "View", at + "View", problems, guest.View);
    ReadPicture(json, "ViewGuest", at + "ViewGuest", problems, guest.ViewGuest);
    ReadTexts(json, "Titles", at + "Titles", problems, guest.Titles);
    ReadTexts(json, "Names", at + "Names", problems, guest.Names);
    ReadTexts(json, "Purposes", at + "Purposes", problems, guest.Purposes);
    ReadTexts(json, "Places", at + "Places", problems, guest.Places);
    ReadTexts(json, "Monologues", at + "Monologues", problems, guest.Monologues);
    ReadAudios(json, "Audios", at + "Audios", problems, loader, guest.Audios);
    if (const Json* ending = Required(json, "Ending", at + "Ending", problems)) {
        if (ending->is_object()) {
            const std::string in = at + "Ending.";
            ReportUnknownFields(*ending, EndingFields, in, problems);
            ReadTexts(*ending, "Descriptions", in + "Descriptions", problems,
                      guest.Ending.Descriptions);
            ReadPicture(*ending, "Sprite", in + "Sprite", problems, guest.Ending.Sprite);
            ReadAudios(*ending, "AudioClip", in + "AudioClip", problems, loader,
                       guest.Ending.AudioClip);
        } else {
            problems.push_back(at + "Ending: expected an object");
        }
    }
    if (const Json* type = Required(json, "Type", at + "Type", problems)) {
        const auto number = JsonFields::ToInt32(*type);
        std::optional<GuestCFG::Types> kind;
        if (type->is_string()) {
            kind = GuestCFG::TypeFromName(type->get<std::string>());
        } else if (number && *number >= 0 && *number <= static_cast<int>(GuestCFG::Types::Meme)) {
            kind = static_cast<GuestCFG::Types>(*number);
        }
        if (kind) {
            guest.Type = *kind;
        } else {
            problems.push_back(at + "Type: unknown guest kind " + type->dump());
        }
    }
    if (const Json* isTrue = Required(json, "IsTrue", at + "IsTrue", problems)) {
        if (isTrue->is_boolean()) {
            guest.IsTrue = isTrue->get<bool>();
        } else {
            problems.push_back(at + "IsTrue: expected true or false");
        }
    }
}

void GuestLibrary::LoadAsync(std::string reference, std::function<void(Guest)> done,
                             TranslationReader::AudioLoader loader) {
    std::string file = reference;
    engine::Engine::Get().Content().LoadTextAsync(
        std::move(reference), [file = std::move(file), done = std::move(done),
                               loader = std::move(loader)](std::optional<std::string> text) {
            if (!text) {
                done(nullptr);
                return;
            }
            std::vector<std::string> problems;
            Guest guest = Parse(*text, file, problems, loader);
            for (const std::string& problem : problems) {
                engine::Engine::Get().Logger().Write(problem);
            }
            done(std::move(guest));
        });
}

void GuestLibrary::LoadAllAsync(std::function<void(std::vector<Guest>)> done,
                                TranslationReader::AudioLoader loader) {
    engine::Engine::Get().Content().LoadTextAsync(
        IndexFile, [done = std::move(done),
                    loader = std::move(loader)](std::optional<std::string> text) mutable {
            std::vector<std::string> problems;
            const auto references =
                text ? ParseIndex(*text, IndexFile, problems) : std::vector<std::string>{};
            for (const std::string& problem : problems) {
                engine::Engine::Get().Logger().Write(problem);
            }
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
            gathering->slots.resize(references.size());
            gathering->done = std::move(done);
            for (std::size_t i = 0; i < references.size(); ++i) {
                LoadAsync(
                    references[i],
                    [gathering, i](Guest guest) {
                        gathering->slots[i] = std::move(guest);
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

void GuestLibrary::Check(const engine::Assets& assets, std::vector<std::string>& problems) {
    const std::vector<Language> selectable = SelectableLanguages::Read(assets, problems);
    std::vector<std::pair<std::int32_t, std::string>> ids;
    for (const std::string& file : ReadIndex(assets, problems)) {
        CheckFile(assets, file, selectable, ids, problems);
    }
}

void GuestLibrary::CheckFile(const engine::Assets& assets, const std::string& file,
                             const std::vector<Language>& selectable,
                             std::vector<std::pair<std::int32_t, std::string>>& ids,
                             std::vector<std::string>& problems) {
    if (!assets.Exists(file)) {
        problems.push_back(file + ": file is missing (listed in " + IndexFile + ")");
        return;
    }
    const auto json = ParseObject(assets.ReadText(file).value_or(""));
    if (!json) {
        problems.push_back(file + ": not a JSON object");
        return;
    }
    GuestCFG guest;
    ParseInto(*json, file, problems, {}, guest);
    const std::string at = file + ": ";
    CheckPicture(assets, guest.View, at + "View", problems);
    CheckPicture(assets, guest.ViewGuest, at + "ViewGuest", problems);
    CheckPicture(assets, guest.Ending.Sprite, at + "Ending.Sprite", problems);
    CheckClips(assets, *json, "Audios", at + "Audios", problems);
    if (const Json* ending = JsonFields::Find(*json, "Ending")) {
        CheckClips(assets, *ending, "AudioClip", at + "Ending.AudioClip", problems);
    }
    SelectableLanguages::CheckLine(guest.Monologues, at + "Monologues", selectable, problems);
    if (const Json* id = JsonFields::Find(*json, "ID"); id != nullptr && JsonFields::ToInt32(*id)) {
        const auto same = std::find_if(
            ids.begin(), ids.end(), [&guest](const auto& seen) { return seen.first == guest.ID; });
        if (same != ids.end()) {
            problems.push_back(at + "ID: " + std::to_string(guest.ID) + " is already used by " +
                               same->second);
        } else {
            ids.emplace_back(guest.ID, file);
        }
    }
}
