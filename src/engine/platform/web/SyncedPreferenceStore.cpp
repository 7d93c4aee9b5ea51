#include "engine/platform/web/SyncedPreferenceStore.h"

#include <emscripten.h>

namespace {

// Copies the data folder to the browser's database; a copy asked for while one runs follows it,
// so that the last flush always reaches the database.
EM_JS(void, pd_storage_sync, (), {
    const state = Module.pdStorage || (Module.pdStorage = {running: false, again: false});
    if (state.running) {
        state.again = true;
        return;
    }
    state.running = true;
    FS.syncfs(false, function(error) {
        state.running = false;
        if (error) {
            console.warn("partydoor: cannot store the saves in the browser: " + error);
        }
        if (state.again) {
            state.again = false;
            _pd_storage_sync_again();
        }
    });
});

}  // namespace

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
