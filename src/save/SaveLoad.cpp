/*
 * Keeps the progress record as one JSON text in the preference store. LoadProgress returns a
 * record without installing it, so the caller has to put it in Progress; the saves and resets work
 * on whatever record is there.
 */
#include "save/SaveLoad.h"

#include "engine/io/Log.h"
#include "engine/io/PreferenceStore.h"
#include "engine/scene/Registered.h"
#include "save/DataExtentions.h"

namespace {
engine::Registered<SaveLoad> shared;
}  // namespace

SaveLoad::SaveLoad(engine::PreferenceStore& preferences, engine::Log& log)
    : Progress(std::make_shared<::Progress>()), _preferences(preferences), _log(log) {}

SaveLoad* SaveLoad::Shared() {
    return shared.Get();
}

void SaveLoad::Share(engine::Component& holder) {
    // The lookup hands out `this`, so this object must not die before `holder` does.
    shared.Set(holder, [this] { return this; });
}

std::shared_ptr<::Progress> SaveLoad::LoadProgress() {
    const std::string text = _preferences.Read(Key).value_or("");
    if (text.empty()) {
        return std::make_shared<::Progress>();
    }
    auto stored = DataExtentions::ToDeserialized<::Progress>(text);
    if (!stored) {
        KeepUnreadable(text);
        return std::make_shared<::Progress>();
    }
    return std::make_shared<::Progress>(std::move(*stored));
}

void SaveLoad::SaveProgress() {
    auto& preferences = _preferences;
    // The log shows the record as it was stored.
    const std::string record = DataExtentions::ToJson(Current());
    // Subscribers run between the write and the flush, so what they write to the same store is
    // flushed with the record.
    preferences.Write(Key, record);
    OnGameSaved.Invoke();
    preferences.Flush();
    _log.Write(record);
}

void SaveLoad::ResetSessionProgress() {
    // Assigned inside the same record, so other holders of the shared pointer see the fresh
    // session too.
    Current().Session = ::Session();
    Save();
}

void SaveLoad::ResetAllProgress() {
    Progress = std::make_shared<::Progress>();
    Save();
}

void SaveLoad::Save() {
    auto& preferences = _preferences;
    preferences.Write(Key, DataExtentions::ToJson(Current()));
    preferences.Flush();
}

void SaveLoad::KeepUnreadable(const std::string& text) {
    auto& preferences = _preferences;
    std::string key = UnreadableKey;
    for (int copy = 2;; ++copy) {
        // Looks for a free key, the plain one first, then with ".2", ".3" and so on, so an earlier
        // unreadable text is not overwritten.
        const auto kept = preferences.Read(key);
        if (!kept) {
            break;
        }
        // Every load of the same text would otherwise keep one more copy of it.
        if (*kept == text) {
            return;
        }
        key = std::string(UnreadableKey) + "." + std::to_string(copy);
    }
    preferences.Write(key, text);
    _log.Write("saved progress could not be read; kept under " + key);
}

::Progress& SaveLoad::Current() {
    // A store is never meant to lose its record; this only keeps a mistaken null from crashing.
    if (!Progress) {
        Progress = std::make_shared<::Progress>();
    }
    return *Progress;
}
