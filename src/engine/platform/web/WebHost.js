// The page's side of WebHost: the browser's languages, and opening links.
mergeInto(LibraryManager.library, {
    // navigator.languages, best first, joined by commas, in memory the caller frees.
    pd_host_languages: function() {
        const list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                      : [navigator.language || ""];
        const text = list.filter(code => code).join(",");
        const size = lengthBytesUTF8(text) + 1;
        const memory = _malloc(size);
        stringToUTF8(text, memory, size);
        return memory;
    },

    // A new tab that cannot reach back into the game's page.
    pd_host_open: function(url) {
        try {
            window.open(UTF8ToString(url), "_blank", "noopener");
            return 1;
        } catch {
            return 0;
        }
    },
});
