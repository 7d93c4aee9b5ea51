/*
 * Draws a frame by walking the draw list and calling the page's canvas functions. Draw first
 * digests what would show and returns early when that equals the last drawn frame; otherwise each
 * seen item goes to DrawImage or DrawText between pd_canvas_begin and pd_canvas_end. Pictures and
 * laid-out texts are known here only by integer ids, cached per reference and per label. Layout
 * marks the texts a frame uses and EndFrame frees the unmarked ones, so EndFrame has to come after
 * the last item.
 */
#include "engine/platform/web/WebRenderer.h"

#include <algorithm>

#include "engine/platform/web/WebTextMeasure.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RichTextTags.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/TextLabel.h"

// The page's side of these is in WebRenderer.js (a --js-library of the web build).
extern "C" {
void pd_canvas_begin(int width, int height, int x, int y, int w, int h);
void pd_canvas_end();
int pd_canvas_generation();
int pd_picture_open(const char* url);
int pd_picture_blank(int id);
void pd_fill(double a, double b, double c, double d, double e, double f, double x, double y,
             double w, double h, double red, double green, double blue, double alpha);
int pd_picture_draw(int id, double a, double b, double c, double d, double e, double f, double x,
                    double y, double w, double h, double red, double green, double blue,
                    double alpha, int fit, const float* grow);
void pd_text_layout(int id, const char* text, double size, int bold, double wrap, float* out);
void pd_text_free(int id);
void pd_text_draw(int id, double a, double b, double c, double d, double e, double f, double x,
                  double y, double width, int align, double red, double green, double blue,
                  double alpha);
}

namespace {

// Compares control blocks, not the flags they hold, so it also works when `a` has expired. A
// weak_ptr keeps its control block allocated, so a later label cannot get a block at the same
// address while the old one is remembered.
bool SameOwner(const std::weak_ptr<bool>& a, const std::shared_ptr<bool>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

namespace engine {

WebRenderer::WebRenderer(std::string contentUrl) : _contentUrl(std::move(contentUrl)) {}

int WebRenderer::PictureGeneration() const {
    return pd_canvas_generation();
}

bool WebRenderer::Unseen(const DrawItem& item) {
    // The alpha test comes first, so a fully faded picture is not even opened until it starts to
    // show.
    return item.color.a <= 0.0f || (item.image != nullptr && !item.image->picture.empty() &&
                                    pd_picture_blank(PictureId(item.image->picture)) != 0);
}

std::uint64_t WebRenderer::SeenLook(const DrawList& list, const Letterbox& box, int width,
                                    int height) {
    std::uint64_t look = 14695981039346656037ull;
    // Xor followed by multiply makes the digest depend on order: two items that swap places give
    // another value. The unsigned product simply wraps.
    const auto add = [&look](std::uint64_t value) {
        look ^= value;
        look *= 1099511628211ull;
    };
    // The picture generation is part of the digest because an arriving picture changes the frame
    // without changing an item.
    for (const int value :
         {width, height, box.X(), box.Y(), box.Width(), box.Height(), pd_canvas_generation()}) {
        add(static_cast<std::uint64_t>(value));
    }
    for (const DrawItem& item : list.Items()) {
        if (!Unseen(item)) {
            add(DrawList::ItemSignature(item));
        }
    }
    return look;
}

void WebRenderer::Draw(const DrawList& list, const Letterbox& box, int width, int height,
                       bool whole) {
    // The canvas keeps its pixels from one frame to the next: a frame that shows what the last
    // one did (only what shows nothing moved: a blank picture swinging) is not drawn again.
    const std::uint64_t look = SeenLook(list, box, width, height);
    // _drawnOnce keeps the first frame from being compared with the initial value of _drawnLook.
    if (!whole && _drawnOnce && look == _drawnLook) {
        return;
    }
    _drawnOnce = true;
    _drawnLook = look;
    pd_canvas_begin(width, height, box.X(), box.Y(), box.Width(), box.Height());
    // Reset only on frames that are really drawn; a skipped frame keeps the answer of the one
    // still on the canvas.
    _waiting = false;
    const float s = box.Scale();
    for (const DrawItem& item : list.Items()) {
        // Local units to canvas units, then into the letterboxed area of the page's pixels.
        const Affine& w = item.world;
        // The box offset is added after scaling: with a scale of 2 and a box at x 100, an item at
        // tx 10 lands at 2 * 10 + 100 = 120.
        const Affine m{s * w.a,
                       s * w.b,
                       s * w.c,
                       s * w.d,
                       s * w.tx + static_cast<float>(box.X()),
                       s * w.ty + static_cast<float>(box.Y())};
        // The same test as in SeenLook, so what the digest leaves out is also not drawn. A label
        // skipped here is not marked, so EndFrame frees its layout and it is laid out anew when it
        // shows again.
        if (Unseen(item)) {
            continue;
        } else if (item.image != nullptr) {
            DrawImage(item, m);
        } else if (item.label != nullptr) {
            DrawText(item, m);
        }
    }
    pd_canvas_end();
    EndFrame();
}

int WebRenderer::PictureId(const std::string& reference) {
    const auto it = _pictures.find(reference);
    if (it != _pictures.end()) {
        return it->second;
    }
    // No separator is added, so the content address has to bring its own trailing slash. The id is
    // kept whatever the page answers, so each reference is opened once per renderer.
    const std::string url = _contentUrl + reference;
    const int id = pd_picture_open(url.c_str());
    _pictures.emplace(reference, id);
    return id;
}

void WebRenderer::DrawImage(const DrawItem& item, const Affine& m) {
    const Color& color = item.color;
    if (item.image->picture.empty()) {
        if (color.a > 0.0f) {
            const Vector2 at = item.ExtentTopLeft();
            const Vector2 extent = item.ExtentSize();
            pd_fill(m.a, m.b, m.c, m.d, m.tx, m.ty, at.x, at.y, extent.x, extent.y, color.r,
                    color.g, color.b, std::clamp(color.a, 0.0f, 1.0f));
        }
        return;
    }
    // The picture gets the item's own rect with the grow values apart, while the plain fills take
    // the item's extent.
    const int result = pd_picture_draw(
        PictureId(item.image->picture), m.a, m.b, m.c, m.d, m.tx, m.ty, item.topLeft.x,
        item.topLeft.y, item.size.x, item.size.y, color.r, color.g, color.b,
        std::clamp(color.a, 0.0f, 1.0f), item.image->preserveAspect ? 1 : 0, item.grow.data());
    // 1 means the picture is still on its way and 2 that it cannot be shown; for other results
    // nothing more is done.
    if (result == 1) {
        _waiting = true;
    } else if (result == 2) {
        // What a missing or broken picture shows instead, as on the desktop.
        const Vector2 at = item.ExtentTopLeft();
        const Vector2 extent = item.ExtentSize();
        pd_fill(m.a, m.b, m.c, m.d, m.tx, m.ty, at.x, at.y, extent.x, extent.y, 0.5, 0.5, 0.5,
                std::clamp(color.a, 0.0f, 1.0f));
    }
}

WebRenderer::Text& WebRenderer::Layout(const TextLabel& label, Vector2 rectSize) {
    Text& text = _texts[&label];
    // Marked before the cache test, so that a reused layout survives EndFrame as well as a new
    // one.
    text.drawn = true;
    const int align = static_cast<int>(label.horizontal);
    // Id 0 marks an entry just created by the lookup above, as real ids start at 1. The life test
    // catches a new label that happens to match in all the other values.
    if (text.id != 0 && text.revision == label.Revision() && text.fontSize == label.fontSize &&
        text.minFontSize == label.minFontSize && text.bold == label.bold &&
        text.wrap == label.wrap && text.align == align && text.box == rectSize &&
        SameOwner(text.life, label.Life())) {
        return text;
    }
    // A changed text keeps its id, so each cache entry has one page-side layout to free.
    if (text.id == 0) {
        text.id = ++_lastText;
    }
    text.life = label.Life();
    text.revision = label.Revision();
    text.fontSize = label.fontSize;
    text.minFontSize = label.minFontSize;
    text.bold = label.bold;
    text.wrap = label.wrap;
    text.align = align;
    text.box = rectSize;
    const RichTextTags::Plain plain = RichTextTags::Strip(label.Text());
    TextFit::Rule rule = label.FitRule();
    // Has to be settled before Lay, so that lines are fitted in the same weight the page draws
    // them in.
    rule.bold = rule.bold || plain.bold;
    const TextFit::Laid laid = TextFit::Lay(plain.text, rule, rectSize, WebTextMeasure());
    float size[2] = {0.0f, 0.0f};
    // Broken into lines by the fit rule: the page breaks them only at its newlines.
    pd_text_layout(text.id, laid.lines.c_str(), laid.size, rule.bold ? 1 : 0, 0.0, size);
    text.width = size[0];
    text.height = size[1];
    text.hasColor = plain.color.has_value();
    text.color = plain.color.value_or(Color{});
    return text;
}

void WebRenderer::DrawText(const DrawItem& item, const Affine& m) {
    const TextLabel& label = *item.label;
    const Text& text = Layout(label, item.size);
    // Alignment needs the measured size, so Layout has to run first.
    const Vector2 topLeft =
        label.AlignedTopLeft(item.topLeft, item.size, {text.width, text.height});
    Color color = item.color;
    if (text.hasColor) {
        // A colour from the text's tags replaces the item's, but the alphas multiply so that fades
        // still work: 0.5 on the item and 0.5 in the tag give 0.25.
        color = {text.color.r, text.color.g, text.color.b, item.color.a * text.color.a};
    }
    pd_text_draw(text.id, m.a, m.b, m.c, m.d, m.tx, m.ty, topLeft.x, topLeft.y, text.width,
                 text.align, color.r, color.g, color.b, std::clamp(color.a, 0.0f, 1.0f));
}

// Frees the texts not drawn this frame and clears the mark on the others for the next. The label
// pointers serve only as keys and are not followed, so a label may already be gone.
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
