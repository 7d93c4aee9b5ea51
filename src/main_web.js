// The page's side of main_web.cpp: telling the page that the game is ready, or why it cannot start
// (tools/web/page/partydoor-page.js listens on the module).
mergeInto(LibraryManager.library, {
    // Told to the page once the menu is on screen with its pictures.
    pd_page_ready: function() {
        if (Module.partydoorReady) {
            Module.partydoorReady();
        }
    },

    // Told to the page when the game cannot start, with the reason.
    pd_page_failed: function(reason) {
        const text = UTF8ToString(reason);
        if (Module.partydoorFailed) {
            Module.partydoorFailed(text);
        } else {
            console.error(text);
        }
    },
});
