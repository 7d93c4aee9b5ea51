#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/Letterbox.h"
#include "engine/ui/DrawList.h"

namespace engine {

class TextLabel;

// Draws a draw list onto the page's canvas through Canvas 2D: each item is a rect placed by its
// world transform scaled into the letterboxed canvas area, as on the desktop. Pictures are the
// browser's own images of the site's content files, drawn when they have arrived (a missing one
// as a grey rect); texts are laid out by the browser with the web font, once per change of what
// they show, and drawn as vector text.
class WebRenderer {
  public:
    // `contentUrl` is the address of the content folder, relative to the page ("content/").
    explicit WebRenderer(std::string contentUrl);
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    // Draws the whole canvas of `width` × `height` pixels: bars, the canvas area, then every item
    // in order, clipped to it; nothing when what shows is what the last draw showed, unless
    // `whole` (the canvas's pixels were lost).
    void Draw(const DrawList& list, const Letterbox& box, int width, int height, bool whole);
    // Whether a picture of the last draw was still on its way (so that frame is not the whole
    // picture yet).
    bool Waiting() const { return _waiting; }
    // Changes whenever a picture arrives or fails, so that a frame showing it is drawn again.
    int PictureGeneration() const;

  private:
    struct Text {
        std::weak_ptr<bool> life;  // tells a new label at a freed label's address apart
        std::uint64_t revision = 0;
        float fontSize = 0.0f;
        float minFontSize = 0.0f;
        bool bold = false;
        bool wrap = false;
        int align = 0;
        Vector2 box;
        int id = 0;
        float width = 0.0f;  // canvas units
        float height = 0.0f;
        bool hasColor = false;
        Color color;
        bool drawn = false;
    };

    // Faded out all the way, or a picture none of whose pixels shows.
    bool Unseen(const DrawItem& item);
    // A digest of what a draw shows: the canvas and every item but the unseen ones.
    std::uint64_t SeenLook(const DrawList& list, const Letterbox& box, int width, int height);
    void DrawImage(const DrawItem& item, const Affine& m);
    void DrawText(const DrawItem& item, const Affine& m);
    int PictureId(const std::string& reference);
    Text& Layout(const TextLabel& label, Vector2 rectSize);
    void EndFrame();

    std::string _contentUrl;
    std::map<std::string, int> _pictures;
    std::unordered_map<const TextLabel*, Text> _texts;
    int _lastText = 0;
    bool _waiting = false;
    bool _drawnOnce = false;
    std::uint64_t _drawnLook = 0;
};

}  // namespace engine
