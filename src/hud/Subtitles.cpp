/*
 * Types a line out with a tween or puts it up whole, and can call an action after a pause. A new
 * line first stops the typing and the sequence of the one before. In the typed form the pause and
 * action are part of `sequence`; in the instant form they run as `_delayRoutine`.
 */
#include "hud/Subtitles.h"

#include "core/EntryPoint.h"
#include "core/GamePlayController.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"

namespace {
constexpr float TypingBackground = 0.9f;  // the room shows through no more than the text can bear
}  // namespace

void Subtitles::Describe(engine::FieldVisitor& fields) {
    fields.Field("Text", Text);
    fields.Field("Duration", Duration);
    fields.Field("BG", BG);
    fields.Operation("Refresh", [this] { Refresh(); });
}

void Subtitles::Awake() {
    if (Text) {
        Text->SetText("");
    }
    sequence = OwnSequence();
}

float Subtitles::MonologueDelay() {
    const GamePlayController* controller = EntryPoint::Controller();
    return controller != nullptr ? controller->Settings().MonologueDelay
                                 : GamePlayController::Setting{}.MonologueDelay;
}

// Both kills are needed: the plain SetText types with a tween that belongs to no sequence.
void Subtitles::StopTyping() {
    if (Text) {
        GetEngine().Tweens().KillTarget(Text.Get());
    }
    sequence.Kill();
}

void Subtitles::SetBackground(float alpha) {
    if (BG) {
        BG->color.a = alpha;
    }
}

engine::Tween Subtitles::StartTyping(const std::string& targetText) {
    _isFinished = false;
    StopTyping();
    SetBackground(TypingBackground);
    if (!Text) {
        // With no label there is nothing to type, so the line counts as finished at once.
        _isFinished = true;
        return {};
    }
    Text->SetText("");
    return Own(GetEngine().Tweens().TypeText(*Text, targetText, Duration)).OnComplete([this] {
        _isFinished = true;
    });
}

void Subtitles::SetText(const std::string& targetText) {
    StartTyping(targetText);
}

void Subtitles::SetText(const std::string& targetText, std::function<void()> action) {
    const engine::Tween typing = StartTyping(targetText);
    // Made after StartTyping, which kills the sequence held until then. The line counts as
    // finished when its typing ends, before the pause and the action.
    sequence = OwnSequence();
    sequence.Append(typing).AppendInterval(MonologueDelay()).OnComplete([action] {
        if (action) {
            action();
        }
    });
}

void Subtitles::Set(const std::string& targetText, std::function<void()> action) {
    StopTyping();
    if (Text) {
        Text->SetText(targetText);
    }
    _isFinished = true;
    if (!action) {
        return;
    }
    // Drops the action still waiting from an earlier call.
    _delayRoutine.Stop();
    _delayRoutine = Delay(MonologueDelay(), std::move(action));
}

void Subtitles::Refresh() {
    _isFinished = true;
    // Typing stops before the text is emptied, or the tween would fill it again.
    StopTyping();
    SetBackground(0.0f);
    if (Text) {
        Text->SetText("");
    }
    _delayRoutine.Stop();
}
