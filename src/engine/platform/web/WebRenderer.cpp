/*
 * Paints a list of draw items onto the page's 2D canvas. The C++ side decides what goes where,
 * while the EM_JS functions do the painting and keep the images and laid-out texts in
 * Module.pdCanvas, which C++ reaches through integer ids. Draw opens the frame, sends each item
 * down the image or the text path, closes the frame and then drops the texts that went undrawn.
 * Pictures load in the background, so an item can stay unpainted until a later frame, and
 * PictureGeneration tells when another try is worthwhile.
 */
#include "engine/platform/web/WebRenderer.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/platform/RichTextTags.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"

namespace {

// The canvas's books live on the module: images by id, text layouts by id.
EM_JS(void, pd_canvas_begin, (int width, int height, int x, int y, int w, int h), {
    const canvas = Module.canvas;
    if (!Module.pdCanvas) {
        // Made on the first frame. Opening a picture and laying out or drawing a text use this
        // object without checking for it, so they must come after a pd_canvas_begin.
        Module.pdCanvas = {
            context: canvas.getContext("2d", {alpha: false}),
            images: [],
            texts: new Map(),
            generation: 0,
            font: Module.partydoorFont || "DejaVu Sans",
        };
    }
    // A canvas of another size (a resize, a lower density) shows the pictures at other sizes:
    // their rasters are made again as they are drawn, so that none is scaled down every frame.
    if (Module.pdCanvas.width !== width || Module.pdCanvas.height !== height) {
        Module.pdCanvas.width = width;
        Module.pdCanvas.height = height;
        // Clearing the raster is enough: the next draw makes a new one and replaces the tinted
        // copies along with it.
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
    c.save();
    c.beginPath();
    c.rect(x, y, w, h);
    c.clip();
});

// Undoes the save in pd_canvas_begin and so lifts the clip. Left in place, it would keep the next
// frame from painting the bars outside the canvas area.
EM_JS(void, pd_canvas_end, (), {
    Module.pdCanvas.context.restore();
});

EM_JS(int, pd_canvas_generation, (), {
    return Module.pdCanvas ? Module.pdCanvas.generation : 0;
});

// Starts loading and returns at once. The id is the entry's index in `images`, which holds because
// entries are only ever appended.
EM_JS(int, pd_picture_open, (const char* url), {
    const state = Module.pdCanvas;
    const image = new Image();
    const entry = {image: image, ready: false, failed: false};
    image.onload = function() {
        entry.ready = true;
        state.generation++;
    };
    image.onerror = function() {
        entry.failed = true;
        // A failure counts as a change too, since the picture's place is then filled with grey.
        state.generation++;
        console.warn("partydoor: cannot show the picture " + image.src);
    };
    image.decoding = "async";
    image.src = UTF8ToString(url);
    state.images.push(entry);
    return state.images.length - 1;
});

// The matrix replaces the current one instead of adding to it, so no item inherits the placement
// of the one before. Colour parts run from 0 to 1: 0.5 becomes 128.
EM_JS(void, pd_fill, (double a, double b, double c, double d, double e, double f, double x,
                      double y, double w, double h, double red, double green, double blue,
                      double alpha), {
    const context = Module.pdCanvas.context;
    context.setTransform(a, b, c, d, e, f);
    context.globalAlpha = alpha;
    context.fillStyle = "rgb(" + Math.round(red * 255) + "," + Math.round(green * 255) + "," +
                        Math.round(blue * 255) + ")";
    context.fillRect(x, y, w, h);
});

// 0 drawn, 1 still on its way, 2 failed. A picture is drawn from a raster of its own, made at
// the largest size it has been shown at so far (an SVG drawn anew each frame costs far more than
// copying pixels), and made again when it is shown larger. A tint other than white multiplies the
// colours, as the desktop's colour modulation does: a tinted copy of the raster, made once.
EM_JS(int, pd_picture_draw, (int id, double a, double b, double c, double d, double e, double f,
                             double x, double y, double w, double h, double red, double green,
                             double blue, double alpha, int fit), {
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
        // Fits the picture inside the rect and centres it: 200 by 100 in a rect of 100 by 100 gets
        // scale 0.5, becomes 100 by 50 and moves down by 25.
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
        // `needed` is the larger of the two axes' ratios, capped so that the longer side stays
        // within 4096 pixels. A picture of 400 by 200 shown at 200 by 100 gets scale 0.5, and
        // growth alone makes a new raster only above 0.525, so a slowly growing picture is not
        // redrawn at every step. The lower bound keeps the scale above zero for a picture shown at
        // no size.
        const scale = Math.max(needed, 1 / 64);
        const raster = document.createElement("canvas");
        // At least one pixel each way, because drawImage throws when its source canvas has a zero
        // side.
        raster.width = Math.max(1, Math.ceil(naturalWidth * scale));
        raster.height = Math.max(1, Math.ceil(naturalHeight * scale));
        raster.getContext("2d").drawImage(image, 0, 0, raster.width, raster.height);
        entry.raster = raster;
        entry.rasterScale = scale;
        // Tinted copies have the size of the raster they came from, so they go when it is
        // replaced.
        entry.tinted = new Map();
    }
    let source = entry.raster;
    if (red < 1 || green < 1 || blue < 1) {
        // Tints equal to three decimals share one copy.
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
            // The multiply fill also coloured the transparent pixels; this keeps only what the
            // raster covers, with its original alpha.
            t.globalCompositeOperation = "destination-in";
            t.drawImage(entry.raster, 0, 0);
            entry.tinted.set(key, source);
        }
    }
    const context = state.context;
    context.setTransform(a, b, c, d, e, f);
    context.globalAlpha = alpha;
    context.drawImage(source, x, y, w, h);
    return 0;
});

// Lays a text out in lines: at newlines, and between words where a line would pass `wrap`
// canvas units (0: newlines only). Writes the block's width and height.
EM_JS(void, pd_text_layout, (int id, const char* text, double size, int bold, double wrap,
                             float* out), {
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
            // A line takes words as long as it fits. A single word wider than `wrap` stays whole
            // on its own line, because an empty line accepts whatever comes first.
            const tried = line === "" ? word : line + " " + word;
            if (line !== "" && context.measureText(tried).width > wrap) {
                lines.push(line);
                line = word;
            } else {
                line = tried;
            }
        }
        // Adds the last line, and for an empty paragraph an empty one, so blank lines keep their
        // height.
        lines.push(line);
    }
    const widths = lines.map(line => context.measureText(line).width);
    // DejaVu Sans: ascent 0.928 and descent 0.236 of the size, no gap between lines.
    const lineHeight = size * 1.164;
    state.texts.set(id, {font: font, lines: lines, widths: widths, size: size,
                         lineHeight: lineHeight});
    HEAPF32[out >> 2] = widths.length ? Math.max.apply(null, widths) : 0;
    HEAPF32[(out >> 2) + 1] = lines.length * lineHeight;
});

EM_JS(void, pd_text_free, (int id), {
    Module.pdCanvas.texts.delete(id);
});

EM_JS(void, pd_text_draw, (int id, double a, double b, double c, double d, double e, double f,
                           double x, double y, double width, int align, double red, double green,
                           double blue, double alpha), {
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
        // The space a line leaves in the block: with a block 100 wide and a line of 60, room is
        // 40, so the line moves 20 for align 1, 40 for align 2 and not at all otherwise.
        const room = width - text.widths[i];
        const left = align === 1 ? x + room / 2 : align === 2 ? x + room : x;
        // fillText places the baseline, hence the added ascent. At size 10 the second line's
        // baseline is 11.64 + 9.28 = 20.92 below y.
        context.fillText(text.lines[i], left, y + i * text.lineHeight + ascent);
    }
});

// Compares the control blocks, not the values, so it also works once `a` has expired. The weak
// pointer keeps its block allocated, so a new owner cannot have the same one.
bool SameOwner(const std::weak_ptr<bool>& a, const std::shared_ptr<bool>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

namespace engine {

WebRenderer::WebRenderer(std::string contentUrl) : _contentUrl(std::move(contentUrl)) {}

int WebRenderer::PictureGeneration() const {
    return pd_canvas_generation();
}

void WebRenderer::Draw(const DrawList& list, const Letterbox& box, int width, int height) {
    pd_canvas_begin(width, height, box.X(), box.Y(), box.Width(), box.Height());
    // Cleared before the items, as DrawImage sets it for each picture that has not arrived.
    _waiting = false;
    const float s = box.Scale();
    for (const DrawItem& item : list.Items()) {
        // Local units to canvas units, then into the letterboxed area of the page's pixels.
        const Affine& w = item.world;
        // With a scale of 2 and the box at x 100, a tx of 30 lands on pixel 2 * 30 + 100 = 160.
        const Affine m{s * w.a, s * w.b, s * w.c, s * w.d,
                       s * w.tx + static_cast<float>(box.X()),
                       s * w.ty + static_cast<float>(box.Y())};
        if (item.image != nullptr) {
            DrawImage(item, m);
        } else if (item.label != nullptr) {
            DrawText(item, m);
        }
    }
    pd_canvas_end();
    // Has to follow the last item, since it frees the texts that no item marked as drawn.
    EndFrame();
}

int WebRenderer::PictureId(const std::string& reference) {
    const auto it = _pictures.find(reference);
    if (it != _pictures.end()) {
        // One load per reference. A failed picture keeps its id as well, so it is not requested
        // again.
        return it->second;
    }
    // Plain joining, so the content address must bring its own closing slash.
    const std::string url = _contentUrl + reference;
    const int id = pd_picture_open(url.c_str());
    _pictures.emplace(reference, id);
    return id;
}

void WebRenderer::DrawImage(const DrawItem& item, const Affine& m) {
    const Color& color = item.color;
    // An image without a picture is a plain coloured rect.
    if (item.image->picture.empty()) {
        if (color.a > 0.0f) {
            pd_fill(m.a, m.b, m.c, m.d, m.tx, m.ty, item.topLeft.x, item.topLeft.y, item.size.x,
                    item.size.y, color.r, color.g, color.b, std::clamp(color.a, 0.0f, 1.0f));
        }
        return;
    }
    // Looking up the id starts the load, even for an item that is fully transparent. Alpha is
    // clamped because the canvas ignores a globalAlpha outside 0 to 1 and would keep the previous
    // item's.
    const int result =
        pd_picture_draw(PictureId(item.image->picture), m.a, m.b, m.c, m.d, m.tx, m.ty,
                        item.topLeft.x, item.topLeft.y, item.size.x, item.size.y, color.r,
                        color.g, color.b, std::clamp(color.a, 0.0f, 1.0f),
                        item.image->preserveAspect ? 1 : 0);
    if (result == 1) {
        _waiting = true;
    } else if (result == 2) {
        // What a missing or broken picture shows instead, as on the desktop.
        pd_fill(m.a, m.b, m.c, m.d, m.tx, m.ty, item.topLeft.x, item.topLeft.y, item.size.x,
                item.size.y, 0.5, 0.5, 0.5, std::clamp(color.a, 0.0f, 1.0f));
    }
}

// Returns the label's cached layout, measuring again only when something it was made from has
// changed. The reference stays valid until EndFrame erases the entry.
WebRenderer::Text& WebRenderer::Layout(const TextLabel& label, float rectWidth) {
    Text& text = _texts[&label];
    // Set before the early return, or EndFrame would free a text that is still in use.
    text.drawn = true;
    // At least 1, because 0 tells pd_text_layout not to wrap: a label squeezed to no width still
    // breaks between words.
    const float wrapWidth = label.wrap ? std::max(1.0f, rectWidth) : 0.0f;
    const int align = static_cast<int>(label.horizontal);
    if (text.id != 0 && text.revision == label.Revision() && text.fontSize == label.fontSize &&
        text.bold == label.bold && text.align == align && text.wrapWidth == wrapWidth &&
        SameOwner(text.life, label.Life())) {
        return text;
    }
    if (text.id == 0) {
        // Ids start at 1, so 0 marks a new entry. A changed text keeps its id, and its new layout
        // overwrites the old one.
        text.id = ++_lastText;
    }
    text.life = label.Life();
    text.revision = label.Revision();
    text.fontSize = label.fontSize;
    text.bold = label.bold;
    text.align = align;
    text.wrapWidth = wrapWidth;
    const RichTextTags::Plain plain = RichTextTags::Strip(label.Text());
    float size[2] = {0.0f, 0.0f};
    // Bold from the label or from its tags applies to the whole text, as it is laid out in a
    // single font.
    pd_text_layout(text.id, plain.text.c_str(), label.fontSize, label.bold || plain.bold ? 1 : 0,
                   wrapWidth, size);
    text.width = size[0];
    text.height = size[1];
    text.hasColor = plain.color.has_value();
    text.color = plain.color.value_or(Color{});
    return text;
}

void WebRenderer::DrawText(const DrawItem& item, const Affine& m) {
    const TextLabel& label = *item.label;
    const Text& text = Layout(label, item.size.x);
    const Vector2 topLeft =
        label.AlignedTopLeft(item.topLeft, item.size, {text.width, text.height});
    Color color = item.color;
    if (text.hasColor) {
        // A colour from the tags replaces the item's, but the alphas multiply so that fades still
        // work: 0.5 and 0.8 give 0.4.
        color = {text.color.r, text.color.g, text.color.b, item.color.a * text.color.a};
    }
    // The block is already placed in the rect, so the lines are aligned within the block's own
    // width.
    pd_text_draw(text.id, m.a, m.b, m.c, m.d, m.tx, m.ty, topLeft.x, topLeft.y, text.width,
                 text.align, color.r, color.g, color.b, std::clamp(color.a, 0.0f, 1.0f));
}

// Frees the texts not drawn this frame and clears the marks of the rest for the next. A label
// hidden for one frame is laid out anew when it returns.
void WebRenderer::EndFrame() {
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (!it->second.drawn) {
            pd_text_free(it->second.id);
            it = _texts.erase(it);
        } else {
            it->second.drawn = false;
            ++it;
        }
    }
}

}  // namespace engine
