/*
 * Edits one volume held by Initer and draws it as a bar, a percentage and two buttons. Change
 * writes the new volume but does not redraw; Show runs from the sound's Changed event, so a change
 * made elsewhere is drawn the same way.
 */
#include "app/VolumeControl.h"

#include <algorithm>
#include <cmath>

#include "app/Initer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

void VolumeControl::Describe(engine::FieldVisitor& fields) {
    fields.Field("_kind", _kind, engine::Need::Required);
    fields.Field("_minus", _minus);
    fields.Field("_plus", _plus);
    fields.Field("_track", _track);
    fields.Field("_fill", _fill);
    fields.Field("_value", _value, engine::Need::Optional);
    fields.Field("_step", _step);
    fields.Operation("Lower", [this] { Change(-1); });
    fields.Operation("Raise", [this] { Change(1); });
}

void VolumeControl::CheckAuthored(std::vector<std::string>& problems) const {
    if (!SoundVolumes::FromName(_kind)) {
        problems.push_back("_kind: expected Music, Voice or Effects, not \"" + _kind + "\"");
    }
    // Written as a negated range so that NaN, which fails every comparison, is reported as well.
    if (!(_step > 0.0f && _step <= 1.0f)) {
        problems.push_back("_step: a step goes from above 0 to 1");
    }
}

void VolumeControl::DescribeState(engine::Json& state) const {
    const Initer* initer = Initer::Instance();
    state["volume"] = initer != nullptr ? initer->Volume(Kind()) : 1.0f;
}

SoundVolumes::Kind VolumeControl::Kind() const {
    return SoundVolumes::FromName(_kind).value_or(SoundVolumes::Kind::Effects);
}

void VolumeControl::Start() {
    OnClick(_minus.Get(), [this] { Change(-1); });
    OnClick(_plus.Get(), [this] { Change(1); });
    if (Initer* initer = Initer::Instance()) {
        Listen(initer->Sound().Changed, [this] { Show(); });
    }
    Show();
}

void VolumeControl::Change(int steps) {
    Initer* initer = Initer::Instance();
    // Change divides by the step, so zero, negative and NaN steps are turned away here.
    if (initer == nullptr || !(_step > 0.0f)) {
        return;
    }
    // Whole steps, so that ten taps down from full end at exactly 0.
    const float stepsNow = std::round(initer->Volume(Kind()) / _step);
    // The volume lands on multiples of the step. With a step of 0.3, full volume rounds to 3
    // steps, so one step down gives 0.6 rather than 0.7; one up from 0.9 gives 1.2, which is
    // clamped to 1.
    initer->SetVolume(Kind(),
                      std::clamp((stepsNow + static_cast<float>(steps)) * _step, 0.0f, 1.0f));
}

void VolumeControl::Show() {
    const Initer* initer = Initer::Instance();
    const float volume = initer != nullptr ? initer->Volume(Kind()) : 1.0f;
    if (_track && _fill) {
        _fill->GetRect().size.x = _track->GetRect().size.x * volume;
    }
    if (_value) {
        _value->SetText(std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%");
    }
    // The buttons compare the exact volume, not the rounded text: 0.996 reads as 100%, yet _plus
    // can still be pressed.
    if (_minus) {
        _minus->interactable = volume > 0.0f;
    }
    if (_plus) {
        _plus->interactable = volume < 1.0f;
    }
}
