// The page's side of WebPlatform: where the canvas sits on the page.
mergeInto(LibraryManager.library, {
    // Where the canvas sits on the page, in CSS pixels from the window's top left.
    pd_canvas_left: function() {
        return Module.canvas.getBoundingClientRect().left;
    },

    pd_canvas_top: function() {
        return Module.canvas.getBoundingClientRect().top;
    },
});
