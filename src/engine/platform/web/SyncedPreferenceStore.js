// The page's side of SyncedPreferenceStore: the saves written out to the browser's database.
mergeInto(LibraryManager.library, {
    // Copies the data folder to the browser's database; a copy asked for while one runs follows it,
    // so that the last flush always reaches the database.
    pd_storage_sync: function() {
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
    },
});
