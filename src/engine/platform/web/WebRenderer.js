// The page's side of WebRenderer: the draw list through Canvas 2D.
mergeInto(LibraryManager.library, {
    // The canvas's books live on the module: images by id, text layouts by id. Made when first
    // asked for (a picture may be looked at before the first draw).
    $pdCanvasState: function() {
        if (!Module.pdCanvas) {
            Module.pdCanvas = {
                context: Module.canvas.getContext("2d", {alpha: false}),
                images: [],
                texts: new Map(),
                generation: 0,
                draws: 0,  // how many times the canvas has been drawn
                font: Module.partydoorFont || "DejaVu Sans",
            };
        }
        return Module.pdCanvas;
    },

    pd_canvas_begin__deps: ["$pdCanvasState"],
    pd_canvas_begin: function(width, height, x, y, w, h) {
        pdCanvasState().draws++;
        // A canvas of another size (a resize, a lower density) shows the pictures at other sizes:
        // their rasters are made again as they are drawn, so that none is scaled down every frame.
        if (Module.pdCanvas.width !== width || Module.pdCanvas.height !== height) {
            Module.pdCanvas.width = width;
            Module.pdCanvas.height = height;
            for (const entry of Module.pdCanvas.images) {
                entry.raster = null;
            }
        }
        const c = Module.pdCanvas.context;
        c.setTransform(1, 0, 0, 1, 0, 0);
        c.globalAlpha = 1;
        c.fillStyle = "rgb(18,18,24)";
        c.fillRect(0, 0, width, height);
        c.fillStyle = "rgb(0,0,0)";
        c.fillRect(x, y, w, h);
        // No clip: objects that keep to the screen's edges reach past the design canvas.
        c.save();
    },

    pd_canvas_end: function() {
        Module.pdCanvas.context.restore();
    },

    pd_canvas_generation: function() {
        return Module.pdCanvas ? Module.pdCanvas.generation : 0;
    },

    pd_picture_open__deps: ["$pdCanvasState"],
    pd_picture_open: function(url) {
        const state = pdCanvasState();
        const image = new Image();
        const entry = {image: image, ready: false, failed: false, blank: false};
        image.onload = function() {
            entry.ready = true;
            // A small picture is looked at once, at its own size: one none of whose pixels shows
            // is drawn as nothing (a larger one is always drawn).
            const w = image.naturalWidth;
            const h = image.naturalHeight;
            if (w > 0 && h > 0 && w * h <= 4096) {
                const probe = document.createElement("canvas");
                probe.width = w;
                probe.height = h;
                const context = probe.getContext("2d", {willReadFrequently: true});
                context.drawImage(image, 0, 0);
                const pixels = context.getImageData(0, 0, w, h).data;
                let shows = false;
                for (let i = 3; i < pixels.length && !shows; i += 4) {
                    shows = pixels[i] !== 0;
                }
                entry.blank = !shows;
            }
            state.generation++;
        };
        image.onerror = function() {
            entry.failed = true;
            state.generation++;
            console.warn("partydoor: cannot show the picture " + image.src);
        };
        image.decoding = "async";
        image.src = UTF8ToString(url);
        state.images.push(entry);
        return state.images.length - 1;
    },

    // 1 when the picture has arrived and none of its pixels shows (the plain room's decoration).
    pd_picture_blank: function(id) {
        const entry = Module.pdCanvas.images[id];
        return entry.ready && entry.blank ? 1 : 0;
    },

    pd_fill: function(a, b, c, d, e, f, x, y, w, h, red, green, blue, alpha) {
        const context = Module.pdCanvas.context;
        context.setTransform(a, b, c, d, e, f);
        context.globalAlpha = alpha;
        context.fillStyle = "rgb(" + Math.round(red * 255) + "," + Math.round(green * 255) + "," +
                            Math.round(blue * 255) + ")";
        context.fillRect(x, y, w, h);
    },

    // 0 drawn, 1 still on its way, 2 failed. A picture is drawn from a raster of its own, made at
    // the largest size it has been shown at so far (an SVG drawn anew each frame costs far more
    // than copying pixels), and made again when it is shown larger. A tint other than white
    // multiplies the colours, as the desktop's colour modulation does: a tinted copy of the
    // raster, made once.
    // `grow` points at four floats: how far the picture's left, top, right and bottom margins
    // reach out past its rect; they repeat the picture's outermost pixels.
    pd_picture_draw: function(id, a, b, c, d, e, f, x, y, w, h, red, green, blue, alpha, fit,
                              grow) {
        const state = Module.pdCanvas;
        const entry = state.images[id];
        if (entry.failed) {
            return 2;
        }
        if (!entry.ready) {
            return 1;
        }
        const image = entry.image;
        const naturalWidth = image.naturalWidth || w;
        const naturalHeight = image.naturalHeight || h;
        if (fit && naturalWidth > 0 && naturalHeight > 0) {
            const scale = Math.min(w / naturalWidth, h / naturalHeight);
            const fw = naturalWidth * scale;
            const fh = naturalHeight * scale;
            x += (w - fw) / 2;
            y += (h - fh) / 2;
            w = fw;
            h = fh;
        }
        // The page pixels the picture covers along each of its axes.
        const shownWidth = w * Math.hypot(a, b);
        const shownHeight = h * Math.hypot(c, d);
        const needed = Math.min(Math.max(shownWidth / naturalWidth, shownHeight / naturalHeight),
                                4096 / Math.max(naturalWidth, naturalHeight));
        if (!entry.raster || needed > entry.rasterScale * 1.05) {
            const scale = Math.max(needed, 1 / 64);
            const raster = document.createElement("canvas");
            raster.width = Math.max(1, Math.ceil(naturalWidth * scale));
            raster.height = Math.max(1, Math.ceil(naturalHeight * scale));
            raster.getContext("2d").drawImage(image, 0, 0, raster.width, raster.height);
            entry.raster = raster;
            entry.rasterScale = scale;
            entry.tinted = new Map();
        }
        let source = entry.raster;
        if (red < 1 || green < 1 || blue < 1) {
            const key = red.toFixed(3) + "," + green.toFixed(3) + "," + blue.toFixed(3);
            source = entry.tinted.get(key);
            if (!source) {
                source = document.createElement("canvas");
                source.width = entry.raster.width;
                source.height = entry.raster.height;
                const t = source.getContext("2d");
                t.drawImage(entry.raster, 0, 0);
                t.globalCompositeOperation = "multiply";
                t.fillStyle = "rgb(" + Math.round(red * 255) + "," + Math.round(green * 255) + "," +
                              Math.round(blue * 255) + ")";
                t.fillRect(0, 0, source.width, source.height);
                t.globalCompositeOperation = "destination-in";
                t.drawImage(entry.raster, 0, 0);
                entry.tinted.set(key, source);
            }
        }
        const context = state.context;
        context.setTransform(a, b, c, d, e, f);
        context.globalAlpha = alpha;
        context.drawImage(source, x, y, w, h);
        const g = grow >> 2;
        const margins = [HEAPF32[g], HEAPF32[g + 1], HEAPF32[g + 2], HEAPF32[g + 3]];
        if (!fit && margins.some((m) => m > 0)) {
            // Three columns and three rows around the picture; the edge pixels are stretched, and
            // the canvas takes nothing from outside a source rectangle.
            const sw = source.width;
            const sh = source.height;
            const columns = [[0, 1, x - margins[0], margins[0]], [0, sw, x, w],
                             [sw - 1, 1, x + w, margins[2]]];
            const rows = [[0, 1, y - margins[1], margins[1]], [0, sh, y, h],
                          [sh - 1, 1, y + h, margins[3]]];
            for (let i = 0; i < 3; i++) {
                for (let j = 0; j < 3; j++) {
                    const [sx, sWidth, dx, dWidth] = columns[i];
                    const [sy, sHeight, dy, dHeight] = rows[j];
                    if ((i === 1 && j === 1) || dWidth <= 0 || dHeight <= 0) {
                        continue;
                    }
                    // A hair of overlap, so that no seam shows between the picture and a margin.
                    context.drawImage(source, sx, sy, sWidth, sHeight, dx - (i === 2 ? 0.5 : 0),
                                      dy - (j === 2 ? 0.5 : 0), dWidth + 0.5, dHeight + 0.5);
                }
            }
        }
        return 0;
    },

    // Lays a text out in lines: at newlines, and between words where a line would pass `wrap`
    // canvas units (0: newlines only). Writes the block's width and height.
    pd_text_layout: function(id, text, size, bold, wrap, out) {
        const state = Module.pdCanvas;
        const context = state.context;
        context.setTransform(1, 0, 0, 1, 0, 0);
        const font = (bold ? "bold " : "") + size + "px \"" + state.font + "\"";
        context.font = font;
        const lines = [];
        for (const paragraph of UTF8ToString(text).split("\n")) {
            if (wrap <= 0) {
                lines.push(paragraph);
                continue;
            }
            let line = "";
            for (const word of paragraph.split(" ")) {
                const tried = line === "" ? word : line + " " + word;
                if (line !== "" && context.measureText(tried).width > wrap) {
                    lines.push(line);
                    line = word;
                } else {
                    line = tried;
                }
            }
            lines.push(line);
        }
        const widths = lines.map(line => context.measureText(line).width);
        // DejaVu Sans: ascent 0.928 and descent 0.236 of the size, no gap between lines.
        const lineHeight = size * 1.164;
        state.texts.set(id, {font: font, lines: lines, widths: widths, size: size,
                             lineHeight: lineHeight});
        HEAPF32[out >> 2] = widths.length ? Math.max.apply(null, widths) : 0;
        HEAPF32[(out >> 2) + 1] = lines.length * lineHeight;
    },

    // The width of one line of text at `size` canvas units.
    pd_text_width: function(text, size, bold) {
        const state = Module.pdCanvas;
        const context = state.context;
        context.setTransform(1, 0, 0, 1, 0, 0);
        context.font = (bold ? "bold " : "") + size + "px \"" + state.font + "\"";
        return context.measureText(UTF8ToString(text)).width;
    },

    pd_text_free: function(id) {
        Module.pdCanvas.texts.delete(id);
    },

    pd_text_draw: function(id, a, b, c, d, e, f, x, y, width, align, red, green, blue, alpha) {
        const state = Module.pdCanvas;
        const text = state.texts.get(id);
        if (!text) {
            return;
        }
        const context = state.context;
        context.setTransform(a, b, c, d, e, f);
        context.globalAlpha = alpha;
        context.font = text.font;
        context.textBaseline = "alphabetic";
        context.textAlign = "left";
        context.fillStyle = "rgb(" + Math.round(red * 255) + "," + Math.round(green * 255) + "," +
                            Math.round(blue * 255) + ")";
        const ascent = text.size * 0.928;
        for (let i = 0; i < text.lines.length; ++i) {
            const room = width - text.widths[i];
            const left = align === 1 ? x + room / 2 : align === 2 ? x + room : x;
            context.fillText(text.lines[i], left, y + i * text.lineHeight + ascent);
        }
    },
});
