/*
 * Shows changes of money as floating figures, reusing child objects laid out beforehand. Awake
 * hides them and takes the first child's height as the base; Show fills the note named after the
 * reason and enters it in _shown with a free slot; Update moves and ages the entries and hides
 * those that are over. A reason has one child, so it has at most one note up at a time.
 */
#include "hud/MoneyNotes.h"

#include <algorithm>
#include <string>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "save/Access.h"

namespace {

// The amount as a player reads it: a plus for a gain, a true minus sign for a loss.
std::string Signed(std::int32_t amount) {
    // Widened before negating, since the lowest 32-bit value has no positive counterpart in 32
    // bits.
    const std::string digits = std::to_string(amount < 0 ? -static_cast<std::int64_t>(amount)
                                                         : static_cast<std::int64_t>(amount));
    return (amount < 0 ? "\xE2\x88\x92" : "+") + digits;
}

}  // namespace

void MoneyNotes::Describe(engine::FieldVisitor& fields) {
    fields.Field("Duration", Duration);
    fields.Field("Rise", Rise);
    fields.Field("Spacing", Spacing);
}

void MoneyNotes::CheckAuthored(std::vector<std::string>& problems) const {
    for (const std::string_view reason : Reasons) {
        const engine::SceneObject* note = Object().FindPath(reason);
        if (note == nullptr || note->FindPath("Figure") == nullptr ||
            note->FindPath("Figure")->GetComponent<engine::TextLabel>() == nullptr) {
            problems.push_back("MoneyNotes: no note '" + std::string(reason) +
                               "' with a Figure text");
        }
    }
}

void MoneyNotes::Awake() {
    for (const auto& child : Object().Children()) {
        child->SetActive(false);
    }
    // Without children there is no front to read, and the base stays 0.
    if (!Object().Children().empty()) {
        _baseY = Object().Children().front()->GetRect().anchoredPosition.y;
    }
}

void MoneyNotes::Show(std::int32_t amount, std::string_view reason) {
    engine::SceneObject* note = amount != 0 ? Object().FindPath(reason) : nullptr;
    // A reason with no child of that name is dropped quietly, just like an amount of 0.
    if (note == nullptr) {
        return;
    }
    if (engine::SceneObject* figure = note->FindPath("Figure")) {
        if (auto* label = figure->GetComponent<engine::TextLabel>()) {
            label->SetText(Signed(amount));
            label->color = amount < 0 ? engine::Color{1.0f, 0.62f, 0.6f, 1.0f}
                                      : engine::Color{0.62f, 0.95f, 0.66f, 1.0f};
        }
    }
    // The same reason again starts its note afresh; a note takes the first slot no other holds.
    _shown.erase(std::remove_if(_shown.begin(), _shown.end(),
                                [note](const Shown& shown) { return shown.note == note; }),
                 _shown.end());
    std::size_t slot = 0;
    // Exact comparison works because each stored y came from SlotY itself and Update moves only
    // the note, not this value. With slots 0 and 2 taken, the new note gets slot 1.
    while (std::any_of(_shown.begin(), _shown.end(),
                       [&](const Shown& shown) { return shown.y == SlotY(slot); })) {
        ++slot;
    }
    _shown.push_back({note, 0.0f, SlotY(slot)});
    note->GetRect().anchoredPosition.y = SlotY(slot);
    note->SetActive(true);
}

void MoneyNotes::Update(float deltaTime) {
    for (Shown& shown : _shown) {
        shown.age += deltaTime;
        const float rise =
            Access::ReducedMotion() ? 0.0f : Rise * std::min(1.0f, shown.age / Duration);
        // Counted from the slot's fixed y, so the steps do not add up: after 1 of 2 seconds a Rise
        // of 36 gives 18.
        shown.note->GetRect().anchoredPosition.y = shown.y - rise;
    }
    const auto gone = std::remove_if(_shown.begin(), _shown.end(), [this](const Shown& shown) {
        if (shown.age < Duration) {
            return false;
        }
        // Hiding inside the test works because remove_if asks about each entry exactly once.
        shown.note->SetActive(false);
        return true;
    });
    _shown.erase(gone, _shown.end());
}
