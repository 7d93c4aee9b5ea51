/*
 * Drives one settings row, with `_setting` choosing which of two Access values it reads and
 * changes. Step only writes to Access; Show draws the stored value, at Start and whenever Access
 * signals a change, so the row follows changes made elsewhere too.
 */
#include "app/AccessSetting.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "save/Access.h"

void AccessSetting::Describe(engine::FieldVisitor& fields) {
    fields.Field("_setting", _setting, engine::Need::Required);
    fields.Field("_button", _button);
    // Optional here because each kind of row uses only its own references; CheckAuthored asks for
    // the ones its kind needs.
    fields.Field("_value", _value, engine::Need::Optional);
    fields.Field("_on", _on, engine::Need::Optional);
    fields.Field("_off", _off, engine::Need::Optional);
    fields.Operation("Step", [this] { Step(); });
}

void AccessSetting::CheckAuthored(std::vector<std::string>& problems) const {
    if (_setting == "TextSize") {
        if (!_value) {
            problems.push_back("_value: the text size row shows its size");
        }
    } else if (_setting == "ReducedMotion") {
        if (!_on || !_off) {
            problems.push_back("_on, _off: the reduced motion row shows whether it is on");
        }
    } else {
        problems.push_back("_setting: expected TextSize or ReducedMotion, not \"" + _setting +
                           "\"");
    }
}

void AccessSetting::DescribeState(engine::Json& state) const {
    if (_setting == "TextSize") {
        state["textSize"] = Access::TextSize();
    } else {
        state["reducedMotion"] = Access::ReducedMotion();
    }
}

void AccessSetting::Start() {
    OnClick(_button.Get(), [this] { Step(); });
    Listen(Access::Changed(), [this] { Show(); });
    // The signal tells only of later changes, so the first drawing is done by hand.
    Show();
}

void AccessSetting::Step() {
    if (_setting == "TextSize") {
        Access::NextTextSize();
    } else if (_setting == "ReducedMotion") {
        Access::SetReducedMotion(!Access::ReducedMotion());
    }
}

void AccessSetting::Show() {
    if (_setting == "TextSize" && _value) {
        _value->SetText(std::to_string(Access::TextSize()) + "%");
    }
    if (_setting == "ReducedMotion") {
        // Exactly one of the two objects is active: with reduced motion on, `_on` shows and `_off`
        // hides.
        const bool reduced = Access::ReducedMotion();
        if (_on) {
            _on->SetActive(reduced);
        }
        if (_off) {
            _off->SetActive(!reduced);
        }
    }
}
