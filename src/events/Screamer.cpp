/*
 * Runs a creeping character as a small state machine driven by Update. Waiting counts up to a
 * random delay, MoveToCenter then turns the frame and starts Approaching, and reaching the centre
 * sets Arrived and shows the scream. Update does nothing in Arrived or Stopped; from there a tap
 * or a new enable starts another wait. The wait and the approach share _duration and _elapsed, so
 * whichever starts must set both.
 */
#include "events/Screamer.h"

#include <cmath>
#include <sstream>

#include "audio/AudioPooler.h"
#include "core/Night.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "hud/WalletMB.h"
#include "room/EntryPoint.h"

namespace {

// An angle in degrees brought into [0, 360).
float Normalized(float degrees) {
    // fmod keeps the sign of its input: 450 gives 90, while -90 stays -90 and is lifted to 270.
    const float turned = std::fmod(degrees, 360.0f);
    return turned < 0.0f ? turned + 360.0f : turned;
}

const char* StateName(Screamer::State state) {
    switch (state) {
        case Screamer::State::Waiting:
            return "waiting";
        case Screamer::State::Approaching:
            return "approaching";
        case Screamer::State::Arrived:
            return "arrived";
        case Screamer::State::Stopped:
            // Leaves the switch for the return below, which also gives a value outside the enum a
            // name.
            break;
    }
    return "stopped";
}

}  // namespace

void Screamer::Describe(engine::FieldVisitor& f) {
    f.Field("_rect", _rect);
    f.Field("_character", _character);
    f.Field("_rectCharacter", _rectCharacter);
    f.Field("_tensionValue", _tensionValue);
    f.Field("_minDurationToCenter", _minDurationToCenter);
    f.Field("_maxDurationToCenter", _maxDurationToCenter);
    f.Field("_minDelay", _minDelay);
    f.Field("_maxDelay", _maxDelay);
    f.Field("_reward", _reward);
    f.Field("_screamObj", _screamObj);
    f.Operation("ErrorEvent", [this] { ErrorEvent(); });
}

void Screamer::CheckAuthored(std::vector<std::string>& problems) const {
    if (_rect && _rectCharacter && _rectCharacter->Parent() != _rect.Get()) {
        problems.push_back("_rectCharacter: " + _rectCharacter->Path() +
                           " is not a child of the frame " + _rect->Path() +
                           ", so turning the frame would not turn its approach");
    }
    const auto seconds = [](float value) {
        std::ostringstream text;
        // A stream prints 2.5 as "2.5", where to_string would give "2.500000".
        text << value << " s";
        return text.str();
    };
    const auto range = [&](const char* minName, float min, const char* maxName, float max) {
        // A range gets at most one report, and a negative minimum comes first. Equal bounds pass;
        // a minimum of 5 with a maximum of 2 is reported under the maximum's name.
        if (min < 0.0f) {
            problems.push_back(std::string(minName) + ": " + seconds(min) + " is negative");
        } else if (max < min) {
            problems.push_back(std::string(maxName) + ": " + seconds(max) + " is below " + minName +
                               ", " + seconds(min));
        }
    };
    range("_minDurationToCenter", _minDurationToCenter, "_maxDurationToCenter",
          _maxDurationToCenter);
    range("_minDelay", _minDelay, "_maxDelay", _maxDelay);
}

void Screamer::DescribeState(engine::Json& state) const {
    state["state"] = StateName(_state);
    state["rotation"] = _rect ? Normalized(_rect->GetRect().eulerAngles.z) : 0.0f;
}

void Screamer::Awake() {
    OnClick(_character.Get(), [this] { GoBack(); });
}

void Screamer::OnEnable() {
    StartWait();
}

void Screamer::OnDisable() {
    // A stopped wait or approach is not resumed: the next OnEnable draws a new delay.
    _state = State::Stopped;
}

bool Screamer::IsHeld() {
    const Night* controller = EntryPoint::Controller();
    // Without a controller nothing holds the creeper back.
    return controller != nullptr && controller->IsCharacterOnStage();
}

void Screamer::Update(float deltaTime) {
    // Returning before _elapsed grows is what holds time still: a wait with 3 seconds left still
    // has 3 when the visitor has gone.
    if ((_state != State::Waiting && _state != State::Approaching) || IsHeld()) {
        return;
    }
    if (_state == State::Approaching && !_approachStarted) {
        // As a tween would: the approach starts at the next update, from where it stands then.
        _approachStarted = true;
        if (_rectCharacter) {
            _approachFrom = _rectCharacter->GetRect().anchoredPosition.y;
        }
        // The time of this update is not counted, so the approach begins at zero elapsed.
        return;
    }
    _elapsed += deltaTime;
    // Tested before the division below, so a duration of 0 goes straight to the end and is never a
    // divisor.
    const bool over = _elapsed >= _duration;
    if (_state == State::Waiting) {
        if (over) {
            MoveToCenter();
        }
        return;
    }
    if (_rectCharacter) {
        // The default ease of a tween.
        const float progress = over ? 1.0f
                                    : engine::EaseValue(engine::Ease::OutQuad,
                                                        static_cast<float>(_elapsed / _duration));
        engine::Vector2& at = _rectCharacter->GetRect().anchoredPosition;
        // Halfway through the time OutQuad gives 0.75, so a start at -325 has come to -81.25. The
        // last step writes exactly 0, free of rounding.
        at = {at.x, over ? 0.0f : _approachFrom * (1.0f - progress)};
    }
    if (over) {
        // Set first, so that whatever the scream's showing triggers already finds the creeper
        // arrived.
        _state = State::Arrived;
        if (_screamObj) {
            _screamObj->SetActive(true);
        }
    }
}

void Screamer::StartWait() {
    _duration = GetEngine().Rng().Range(_minDelay, _maxDelay);
    _elapsed = 0.0;
    _state = State::Waiting;
}

void Screamer::MoveToCenter() {
    engine::Engine& engine = GetEngine();
    if (_rect) {
        // A fresh direction: only the turn about the screen axis is drawn anew.
        engine::Vector3& angles = _rect->GetRect().eulerAngles;
        // The character is a child of the frame, so this turn alone changes the side it comes
        // from; the approach itself only moves its y.
        angles = {Normalized(angles.x), Normalized(angles.y),
                  static_cast<float>(engine.Rng().Range(0, 360))};
    }
    if (!_rectCharacter) {
        // With nothing to move there is no arrival, and so no scream.
        _state = State::Stopped;
        return;
    }
    _duration = engine.Rng().Range(_minDurationToCenter, _maxDurationToCenter);
    _elapsed = 0.0;
    _approachStarted = false;
    _state = State::Approaching;
}

void Screamer::GoBack() {
    EntryPoint* root = EntryPoint::Instance();
    // Money and sound are each skipped when their object is absent; the new wait starts either
    // way.
    if (WalletMB* wallet = root != nullptr ? root->Refs.Wallet.Get() : nullptr) {
        wallet->Add(_reward, "ScaredOff");
    }
    if (AudioPooler* audio = root != nullptr ? root->Refs.AudioPooler.Get() : nullptr) {
        audio->TruthPlay();
    }
    if (_rectCharacter) {
        engine::Vector2& at = _rectCharacter->GetRect().anchoredPosition;
        // Back at once, without a tween: by default to -325, from where the next approach runs y
        // up to 0.
        at = {at.x, -_tensionValue};
    }
    StartWait();
}

void Screamer::ErrorEvent() {
    if (_screamObj) {
        // _state is left as it is, so no new wait starts from here.
        _screamObj->SetActive(false);
    }
}
