// The page's side of WebPlatform: where the canvas sits on the page.
mergeInto(LibraryManager.library, {
    // Where the canvas sits on the page, in CSS pixels from the window's top left.
    pd_canvas_left: function() {
        return Module.canvas.getBoundingClientRect().left;
    },

    pd_canvas_top: function() {
        return Module.canvas.getBoundingClientRect().top;
    },

    // 1 when the page is on a touch screen held on its side (wider than tall), else 0.
    pd_held_sideways: function() {
        return window.matchMedia("(orientation: landscape) and (pointer: coarse)").matches ? 1 : 0;
    },

    // The page's safe area into `out` (four floats): CSS pixels in from the left, top, right and
    // bottom edge, the page's --safe-* properties, which are the browser's env(safe-area-inset-*).
    pd_safe_insets: function(out) {
        let probe = Module.pdSafeProbe;
        if (!probe) {
            probe = document.createElement("div");
            probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;" +
                "visibility:hidden;pointer-events:none;padding:var(--safe-top,0px) " +
                "var(--safe-right,0px) var(--safe-bottom,0px) var(--safe-left,0px)";
            document.body.appendChild(probe);
            Module.pdSafeProbe = probe;
        }
        const style = getComputedStyle(probe);
        const at = out >> 2;
        HEAPF32[at] = parseFloat(style.paddingLeft) || 0;
        HEAPF32[at + 1] = parseFloat(style.paddingTop) || 0;
        HEAPF32[at + 2] = parseFloat(style.paddingRight) || 0;
        HEAPF32[at + 3] = parseFloat(style.paddingBottom) || 0;
    },
});
