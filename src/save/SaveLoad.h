#pragma once

#include <memory>
#include <string>

#include "engine/event/Broadcast.h"
#include "save/Progress.h"

namespace engine {
class Log;
class PreferenceStore;
}  // namespace engine

// The progress store: loads, saves and resets the one saved record under the key "Progress".
//
// `Progress` is shared: the scene root and the services object hold the same record, and a reset
// of everything installs a new record here while older holders keep the one they had.
class SaveLoad {
  public:
    static constexpr const char* Key = "Progress";
    // Where a stored text that cannot be read is kept ("Progress.unreadable", then ".2", ...).
    static constexpr const char* UnreadableKey = "Progress.unreadable";

    // The record is kept in `preferences`; what it writes and keeps aside is logged to `log`.
    SaveLoad(engine::PreferenceStore& preferences, engine::Log& log);
    SaveLoad(const SaveLoad&) = delete;
    SaveLoad& operator=(const SaveLoad&) = delete;

    engine::Broadcast<> OnGameSaved;
    std::shared_ptr<::Progress> Progress;

    // A new record read from the store, or a fresh one when nothing usable is stored. Writes
    // nothing under "Progress"; an unreadable text is kept aside, to be flushed by the next save.
    std::shared_ptr<::Progress> LoadProgress();
    // Writes the record, tells the subscribers, flushes, and logs the record's JSON.
    void SaveProgress();
    // A fresh session in the same record; the shop and the tutorial flag stay. Written quietly.
    void ResetSessionProgress();
    // A fresh record in place of the current one. Written quietly.
    void ResetAllProgress();

  private:
    // Writes and flushes, with no broadcast and no log line.
    void Save();
    void KeepUnreadable(const std::string& text);
    ::Progress& Current();

    engine::PreferenceStore& _preferences;
    engine::Log& _log;
};
