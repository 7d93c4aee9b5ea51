/*
 * Runs a visit as a chain of steps: the character hops to the centre, its lines are typed one
 * after another, it hops back to its entry point, and the guest who was moved aside returns to the
 * place remembered in the door. The end of a tween, the end of a line or a tap drives the chain
 * on. The steps share one Visit object, and callbacks made by ForThisVisit hold it weakly, so
 * replacing or resetting it turns late ones into no-ops. A start must come first, because several
 * private steps read the visit without a null check.
 */
#include "night/VisitStage.h"

#include <utility>

#include "audio/AudioPooler.h"
#include "core/Tool.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "hud/Subtitles.h"
#include "localization/CurrentLanguage.h"
#include "night/GamePlayController.h"
#include "panels/CharacterPanel.h"
#include "room/EntryPoint.h"

VisitStage::VisitStage(GamePlayController& door) : _door(door) {}

void VisitStage::StartCharacterFromParty(const std::string& sprite,
                                         const std::vector<CharacterCFG::Monologue>& monologues,
                                         std::function<void()> endMonologue,
                                         std::function<void()> endMove) {
    // Without this point no visit starts, and both callbacks are dropped without being called.
    if (_door._refs.EndPoint) {
        StartCharacter(sprite, _door._refs.EndPoint->GetRect().WorldPosition(), monologues,
                       std::move(endMonologue), std::move(endMove));
    }
}

void VisitStage::StartCharacterFromExit(const std::string& sprite,
                                        const std::vector<CharacterCFG::Monologue>& monologues,
                                        std::function<void()> endMonologue,
                                        std::function<void()> endMove) {
    if (_door._refs.StartPoint) {
        StartCharacter(sprite, _door._refs.StartPoint->GetRect().WorldPosition(), monologues,
                       std::move(endMonologue), std::move(endMove));
    }
}

void VisitStage::StartCharacter(const std::string& sprite, engine::Vector2 entry,
                                const std::vector<CharacterCFG::Monologue>& monologues,
                                std::function<void()> endMonologue, std::function<void()> endMove) {
    GuestMB* character = _door._refs.Character.Get();
    // Returning before _visit is replaced leaves a visit already under way as it was.
    if (character == nullptr) {
        return;
    }
    if (character->View) {
        character->View->picture = sprite;
    }
    // A visit that takes over from another starts afresh; the other's callbacks never run.
    _visit =
        std::make_shared<Visit>(monologues, entry, std::move(endMonologue), std::move(endMove));
    character->Object().GetRect().SetWorldPosition(entry);
    CharacterGoCenter();
}

// Binds to the visit current at the time of the call, so _visit must be set before this is used.
// The weak pointer keeps a waiting callback from prolonging the visit's life; if visit A has been
// replaced by B, A's callback finds no match and does nothing. The locked pointer also keeps the
// Visit alive through a step that resets _visit, as CharacterBack does.
std::function<void()> VisitStage::ForThisVisit(void (VisitStage::*step)()) {
    return [this, step, visit = std::weak_ptr<Visit>(_visit)] {
        if (const auto current = visit.lock(); current != nullptr && current == _visit) {
            (this->*step)();
        }
    };
}

// Reads the character unchecked; StartCharacter has already ruled out null.
void VisitStage::CharacterGoCenter() {
    GuestMB* character = _door._refs.Character.Get();
    engine::TweenRegistry& tweens = _door.GetEngine().Tweens();
    // A walk left from an earlier visit would pull the same object towards another point.
    tweens.KillTarget(&character->Object());
    if (_door._refs.CenterPoint) {
        _door.JumpTween(*character, _door._refs.CenterPoint->GetRect().WorldPosition())
            .OnComplete(ForThisVisit(&VisitStage::CharacterCenterAction));
    }
    _door.ClearTheDoor();
    if (AudioPooler* audio = GamePlayController::Audio()) {
        audio->StartStep();
    }
    if (_door._refs.CharacterPanel) {
        _door._refs.CharacterPanel->Object().SetActive(true);
    }
    // The guest's own hop is cut short here; CharacterBack later sends it on to
    // _memoreGuestDirection.
    if (GuestMB* guest = _door._refs.CurrentGuest.Get()) {
        tweens.KillTarget(&guest->Object());
        if (_door._refs.StartPoint) {
            _door.JumpTween(*guest, _door._refs.StartPoint->GetRect().WorldPosition());
        }
    }
}

void VisitStage::CharacterCenterAction() {
    if (AudioPooler* audio = GamePlayController::Audio()) {
        audio->StopStep();
    }
    // A tap on the way in may have started the lines already.
    if (_visit->CurrentStage() == Visit::Stage::WalkingIn) {
        StartMonologue();
    }
}

std::string VisitStage::LineText(const CharacterCFG::Monologue& line) {
    return Tool::CheckedLanguageOrDefault(line.Translations, CurrentLanguage::OrEnglish(),
                                          Language::English);
}

void VisitStage::StartMonologue() {
    if (!IsOnStage()) {
        return;
    }
    // A null line means that none is left, which also covers a visit created with an empty list.
    const CharacterCFG::Monologue* line = _visit->Advance();
    if (line == nullptr) {
        EndOfLines();  // a visit without lines ends at once
        return;
    }
    EntryPoint* root = EntryPoint::Instance();
    if (root != nullptr && root->Refs.Subtitles) {
        // The callback carries the lines on without a tap: NextMonologue starts the next line, or
        // ends the lines after the last one.
        root->Refs.Subtitles->SetText(LineText(*line), ForThisVisit(&VisitStage::NextMonologue));
    }
    const auto voice = Tool::CheckedLanguageOrDefault(line->Audios, CurrentLanguage::OrEnglish(),
                                                      Language::English);
    // The voice is optional; a line without a clip still shows its text.
    if (AudioPooler* audio = GamePlayController::Audio(); audio != nullptr && voice) {
        audio->Speak(voice);
    }
}

// Serves both taps and the subtitles' own callback. With two lines, a tap while the first is typed
// shows it whole, and a tap once it is finished starts the second. A tap while the second is typed
// shows it whole and holds it, and the next tap ends the lines.
void VisitStage::NextMonologue() {
    if (!IsOnStage()) {
        return;  // a tap or a late call after the lines have ended
    }
    EntryPoint* root = EntryPoint::Instance();
    ::Subtitles* subtitles = root != nullptr ? root->Refs.Subtitles.Get() : nullptr;
    const CharacterCFG::Monologue* shown = _visit->Shown();
    // No line shown means that the character is still walking in, so a tap then starts the first
    // line early.
    if (subtitles == nullptr || subtitles->IsFinished() || shown == nullptr) {
        if (_visit->HasNext() && !_visit->IsHeld()) {
            StartMonologue();
        } else {
            EndOfLines();
        }
        return;
    }
    // The line is still being typed: it is shown whole.
    if (_visit->IsHeld()) {
        EndOfLines();
    } else if (_visit->HasNext()) {
        subtitles->Set(LineText(*shown), ForThisVisit(&VisitStage::NextMonologue));
    } else {
        // No callback is passed, so the last line stays up until a tap instead of ending by
        // itself.
        subtitles->Set(LineText(*shown), nullptr);
        _visit->HoldLastLine();  // the lines end with the next tap
    }
}

void VisitStage::EndOfLines() {
    EntryPoint* root = EntryPoint::Instance();
    if (root != nullptr && root->Refs.Subtitles) {
        root->Refs.Subtitles->Refresh();
    }
    // Taken out first: the callback may start another visit, or end this one.
    const std::function<void()> ended = _visit->EndLines();
    // Must precede the callback: the walk back reads the entry point from _visit, which the
    // callback may replace or reset.
    CharacterGoToBack();
    if (ended) {
        ended();
    }
}

void VisitStage::CharacterGoToBack() {
    if (AudioPooler* audio = GamePlayController::Audio()) {
        audio->StartStep();
    }
    if (GuestMB* character = _door._refs.Character.Get()) {
        _door.GetEngine().Tweens().KillTarget(&character->Object());
        _door.JumpTween(*character, _visit->Entry())
            .OnComplete(ForThisVisit(&VisitStage::CharacterBack));
    }
    if (_door._refs.CharacterPanel) {
        _door._refs.CharacterPanel->Object().SetActive(false);
    }
}

void VisitStage::CharacterBack() {
    if (GuestMB* guest = _door._refs.CurrentGuest.Get()) {
        // The hop back is a move like any other: a let-in or send-away meanwhile is dropped, or
        // the guest would be judged at the end of that move and again at the end of this one.
        _door._isMove = true;
        // Captures only this, not the visit: _visit is reset below before the hop ends, so a
        // callback from ForThisVisit would be dropped and the guest would never resume.
        _door.JumpTween(*guest, _door._memoreGuestDirection).OnComplete([this] {
            // Cleared before the callback, so that a flag set by a move the callback starts is not
            // wiped afterwards.
            _door._isMove = false;
            if (_door._memoreGuestCallback) {
                // A copy: the callback may start a move that puts its own callback there.
                std::function<void()> resumed = _door._memoreGuestCallback;
                resumed();
            }
            if (AudioPooler* audio = GamePlayController::Audio()) {
                audio->StopStep();
            }
        });
    }
    // The visit is over; what runs after it may start the next one.
    const std::function<void()> after = _visit->TakeEndOfMove();
    // Reset once the callback has been taken out and before it runs; resetting later would throw
    // away a visit that the callback starts.
    _visit.reset();
    if (after) {
        after();
    }
}

void VisitStage::EndVisit() {
    if (_visit == nullptr) {
        return;
    }
    // Read before the reset below. A visit already walking back has had its subtitles cleared by
    // EndOfLines, so they are left alone then.
    const bool wasOnStage = _visit->IsOnStage();
    if (GuestMB* character = _door._refs.Character.Get()) {
        _door.GetEngine().Tweens().KillTarget(&character->Object());
        character->Object().GetRect().SetWorldPosition(_visit->Entry());
    }
    _visit.reset();
    if (_door._refs.CharacterPanel) {
        _door._refs.CharacterPanel->Object().SetActive(false);
    }
    const EntryPoint* root = EntryPoint::Instance();
    if (wasOnStage && root != nullptr && root->Refs.Subtitles) {
        root->Refs.Subtitles->Refresh();
    }
    if (AudioPooler* audio = GamePlayController::Audio()) {
        audio->StopStep();
    }
}

// Needs a visit under way, as _visit is read unchecked.
void VisitStage::RefillSubtitles(::Subtitles& subtitles) {
    const CharacterCFG::Monologue* shown = _visit->Shown();
    if (shown == nullptr) {
        return;  // still walking in: its first line comes in the new language
    }
    // A line still being typed is typed again from its start; a finished one is replaced whole.
    if (!subtitles.IsFinished()) {
        subtitles.SetText(LineText(*shown), ForThisVisit(&VisitStage::NextMonologue));
    } else {
        // A held last line again gets no callback, so it goes on waiting for its tap.
        subtitles.Set(LineText(*shown),
                      _visit->IsHeld() ? nullptr : ForThisVisit(&VisitStage::NextMonologue));
    }
}
