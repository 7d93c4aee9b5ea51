/*
 * Shows, hides and places one banner strip, which does not exist until the first Show.
 */
#include "ads/SimulatedBanner.h"

void SimulatedBanner::Show() {
    // A build that returned null is tried again at the next Show.
    if (!_strip) {
        _strip = _build ? _build() : nullptr;
    }
    if (engine::SceneObject* strip = _strip.Get()) {
        Place();
        strip->SetActive(true);
    }
}

void SimulatedBanner::Hide() {
    if (engine::SceneObject* strip = _strip.Get()) {
        strip->SetActive(false);
    }
}

void SimulatedBanner::SetPosition(int positionCode) {
    // Remembered even without a strip; Show applies it later.
    _position = positionCode;
    Place();
}

// Code 5 gives row 1 and column 2, so x and y are both 1: bottom right. Codes outside 0 to 8 fall
// back to top centre.
void SimulatedBanner::Place() {
    engine::SceneObject* strip = _strip.Get();
    if (strip == nullptr) {
        return;
    }
    // Codes: 0-2 top, 3-5 bottom, 6-8 middle; within each, centre, left, right.
    const int row = _position >= 0 && _position <= 8 ? _position / 3 : 0;
    const int column = _position >= 0 && _position <= 8 ? _position % 3 : 0;
    const float y = row == 0 ? 0.0f : row == 1 ? 1.0f : 0.5f;
    const float x = column == 0 ? 0.5f : column == 1 ? 0.0f : 1.0f;
    engine::Rect& rect = strip->GetRect();
    rect.anchor = {x, y};
    rect.pivot = {x, y};
    rect.anchoredPosition = {0.0f, 0.0f};
}
