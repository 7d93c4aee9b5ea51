/*
 * Counts down the run's time left, shows it and tells the night when it has run out. Update does
 * the counting while the night plays and no pause is set; Refresh sets the time back to the
 * night's length. ShowTime writes the digits and then calls ShowWarning, which picks colour and
 * scale from the time left.
 */
#include "hud/TimerMB.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Night.h"
#include "core/RunRules.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "save/Access.h"

void TimerMB::Describe(engine::FieldVisitor& fields) {
    fields.Field("Text", Text);
    fields.Field("WarningAt", WarningAt);
    fields.Field("WarningColor", WarningColor);
    fields.Field("PulseScale", PulseScale);
    fields.Field("PulsesPerSecond", PulsesPerSecond);
    fields.Operation("Refresh", [this] { Refresh(); });
    fields.Operation("SetPause", [this] { SetPause(); });
    fields.Operation("SetPlay", [this] { SetPlay(); });
}

// Rounding up keeps "00:01" on show until the time is really up: 0.3 gives "00:01", 59.2 gives
// "01:00". Negative times count as zero, and 3600 seconds wrap to "00:00".
std::string TimerMB::Format(float seconds) {
    // Hours are not shown: minutes wrap at 60, as the night's clock does.
    const long long whole = static_cast<long long>(std::ceil(std::max(seconds, 0.0f)));
    char text[8];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
    return text;
}

void TimerMB::Follow(Night& night) {
    _night = &night;
    ShowRun(night.Run());
    Listen(night.NightAction, [this](Night::News news) {
        if (news == Night::News::NightStarted) {
            Refresh();
        }
    });
}

void TimerMB::Start() {
    Refresh();
}

void TimerMB::Refresh() {
    const Night* night = _night.Get();
    // Writes into the shared run, so its remaining time is replaced; without a night the default
    // setting's length is used.
    _run->TimeLeft = night != nullptr ? night->Settings().SessionTime : NightSetting{}.SessionTime;
    ShowTime();
}

void TimerMB::Update(float deltaTime) {
    Night* night = _night.Get();
    if (night == nullptr || !night->IsPlay() || _isPause) {
        return;
    }
    if (RunRules::Tick(*_run, deltaTime)) {
        // The pulse has its own clock, which stands still during a pause together with the
        // countdown.
        _pulse += deltaTime;
        ShowTime();
    } else {
        night->TimeIsOver();
        ShowWarning();
    }
}

bool TimerMB::IsWarning() const {
    const Night* night = _night.Get();
    // With WarningAt at 10, a time of 10.0 warns and 10.1 does not; at zero the warning is over.
    return night != nullptr && night->IsPlay() && _run->TimeLeft > 0.0f &&
           _run->TimeLeft <= WarningAt;
}

void TimerMB::DescribeState(engine::Json& state) const {
    state["warning"] = IsWarning();
}

void TimerMB::ShowTime() {
    if (Text) {
        Text->SetText(Format(_run->TimeLeft));
    }
    ShowWarning();
}

void TimerMB::ShowWarning() {
    if (!Text) {
        return;
    }
    // The authored colour is kept once, before the first overwrite; reading it later could pick up
    // the warning colour instead.
    if (!_colorKept) {
        _color = Text->color;
        _colorKept = true;
    }
    const bool warning = IsWarning();
    Text->color = warning ? WarningColor : _color;
    float scale = 1.0f;
    if (warning && !Access::ReducedMotion()) {
        // Grows and shrinks back PulsesPerSecond times a second.
        const float wave = 0.5f - 0.5f * std::cos(_pulse * PulsesPerSecond * 6.2831853f);
        // With 2 pulses a second and a PulseScale of 1.15, the scale is 1 at 0 seconds, 1.15 at
        // 0.25 and 1 again at 0.5.
        scale = 1.0f + (PulseScale - 1.0f) * wave;
    } else {
        // Starts the next warning from the resting size.
        _pulse = 0.0f;
    }
    Text->Object().GetRect().scale = {scale, scale};
}
