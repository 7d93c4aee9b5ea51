#include "engine/platform/web/SyncedPreferenceStore.h"

#include <emscripten.h>

// The page's side of these is in SyncedPreferenceStore.js (a --js-library of the web build).
extern "C" {
void pd_storage_sync();
}

// Called by the page when a copy was asked for while another ran.
extern "C" EMSCRIPTEN_KEEPALIVE void pd_storage_sync_again() {
    pd_storage_sync();
}

namespace engine {

SyncedPreferenceStore::SyncedPreferenceStore(std::unique_ptr<PreferenceStore> files)
    : _files(std::move(files)) {
    pd_storage_sync();
}

std::optional<std::string> SyncedPreferenceStore::Read(const std::string& key) const {
    return _files->Read(key);
}

void SyncedPreferenceStore::Write(const std::string& key, std::string value) {
    _files->Write(key, std::move(value));
}

bool SyncedPreferenceStore::Flush() {
    const bool flushed = _files->Flush();
    pd_storage_sync();
    return flushed;
}

}  // namespace engine
