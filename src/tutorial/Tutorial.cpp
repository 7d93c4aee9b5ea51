/*
 * Runs the tutorial as a chain of delayed calls around one step index. Init starts the current
 * step, InitObj shows it after a wait, and NextIteration ends it and schedules Init for the next,
 * or calls Finish after the last. Each wait and click carries the number of its step, and
 * IsCurrent turns it away once the index has moved on. Apart from the steps, Awake loads the
 * guests and publishes them together when the last file has answered.
 */
#include "tutorial/Tutorial.h"

#include <utility>

#include "core/GuestLibrary.h"
#include "core/Night.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "room/EntryPoint.h"
#include "save/SaveLoad.h"

void Tutorial::Describe(engine::FieldVisitor& fields) {
    fields.Records("Iterations", Iterations);
    // The authored list fills the private file references; the public CFGs is filled later, from
    // the answers to Awake's requests.
    fields.AssetList("CFGs", _cfgRefs, "guest");
    fields.Record("TutorCharacter", TutorCharacter, engine::Need::Required);
    fields.Record("EndCharacter", EndCharacter, engine::Need::Required);
    fields.Field("Delay", Delay);
    fields.Operation("Init", [this] { Init(); });
}

void Tutorial::CheckAuthored(std::vector<std::string>& problems) const {
    if (Iterations.empty()) {
        problems.push_back("Iterations: no steps; the tutorial needs at least one");
    }
    for (std::size_t i = 0; i < Iterations.size(); ++i) {
        // Asked even of a step with an automatic end, since DelayNotButton is not looked at here.
        if (Iterations[i].Buttons.empty()) {
            problems.push_back("Iterations[" + std::to_string(i) +
                               "].Buttons: no button; every step needs one to be ended by");
        }
    }
}

void Tutorial::Awake() {
    // Sized in full before the first request: each answer writes at its own index, and the size is
    // the count to reach.
    _loaded.assign(_cfgRefs.size(), nullptr);
    for (std::size_t i = 0; i < _cfgRefs.size(); ++i) {
        GuestLibrary::LoadAsync(
            GetEngine(), _cfgRefs[i],
            [this, i, life = std::weak_ptr<bool>(Life())](GuestLibrary::Guest guest) {
                // The tutorial may be gone when a file arrives, so the life flag is checked before
                // any member is touched.
                const auto alive = life.lock();
                if (!alive || !*alive) {
                    return;
                }
                _loaded[i] = std::move(guest);
                // Guests arrive in any order; the list keeps the authored one, since the first
                // guest is the one that asks for a candy.
                if (++_answered == _loaded.size()) {
                    CFGs.clear();
                    // A null guest counts as an answer but is left out: if the second of three is
                    // null, CFGs gets the first and the third.
                    for (auto& loaded : _loaded) {
                        if (loaded) {
                            CFGs.push_back(std::move(loaded));
                        }
                    }
                    _loaded.clear();
                }
            },
            [&audio = GetEngine().Audio()](const std::string& clip) {
                return audio.LoadClip(clip);
            });
    }
}

void Tutorial::OnDisable() {
    _delayCorutine.Stop();
}

void Tutorial::OnDestroy() {
    _delayCorutine.Stop();
}

// With the index at 2, a call made for step 1 is stale. The range test also keeps the callers'
// indexing valid: after three steps the index is 3, which matches no step.
bool Tutorial::IsCurrent(std::int32_t step) const {
    return step == _index && step >= 0 && static_cast<std::size_t>(step) < Iterations.size();
}

void Tutorial::Init() {
    const std::int32_t step = _index;
    if (!IsCurrent(step)) {
        return;  // every step has run, or there are none
    }
    const TutorialIteration& s = Iterations[static_cast<std::size_t>(step)];
    // The field Delay hides the base's function of that name, hence the qualified call.
    _crutch = Component::Delay(Delay, [this, step] { InitObj(step); });
    // Counted from the step's start, not its showing: with Delay 0.5 and DelayNotButton 0.3 the
    // step ends before it is ever shown.
    if (s.DelayNotButton != 0.0f) {
        _delayCorutine.Stop();
        _delayCorutine = Component::Delay(s.DelayNotButton, [this, step] { NextIteration(step); });
    }
}

void Tutorial::InitObj(std::int32_t step) {
    if (!IsCurrent(step)) {
        return;  // the step ended before it was shown
    }
    const TutorialIteration& s = Iterations[static_cast<std::size_t>(step)];
    for (const auto& object : s.TutorObjects) {
        if (object) {
            object->SetActive(true);
        }
    }
    _stepClicks.clear();
    for (const auto& button : s.Buttons) {
        if (button) {
            _stepClicks.push_back(
                button->onClick.Connect(WhileAlive([this, step] { NextIteration(step); })));
        }
    }
    if (s.TutorObjects.empty()) {
        return;  // a step without hints leaves the buttons as the step before set them
    }
    // Compared by button and not by step, so a button that is first in two steps stays enabled in
    // both. When this step has no first button, every other step's first button is disabled.
    engine::Button* own = s.FirstButton();
    for (const TutorialIteration& t : Iterations) {
        if (engine::Button* first = t.FirstButton()) {
            first->SetEnabled(first == own);
        }
    }
}

void Tutorial::NextIteration(std::int32_t step) {
    if (!IsCurrent(step)) {
        return;  // a late automatic end, or a second button of a step already ended
    }
    const TutorialIteration& s = Iterations[static_cast<std::size_t>(step)];
    for (const auto& object : s.TutorObjects) {
        if (object) {
            object->SetActive(false);
        }
    }
    _stepClicks.clear();
    // Ended by a button, the step's automatic end may still be pending: it must not end the next
    // step.
    _delayCorutine.Stop();
    if (static_cast<std::size_t>(step) + 1 < Iterations.size()) {
        // Init reads the index when the wait is over, and by then it names the next step.
        _delayCorutine = Component::Delay(s.Delay, [this] { Init(); });
        _index += 1;
        return;
    }
    Finish();
    // Moves the index to the number of steps, so later clicks and calls of Init find no current
    // step.
    _index += 1;
}

void Tutorial::Finish() {
    // InitObj may have left the first buttons of other steps disabled, so all of them are enabled
    // again.
    for (const TutorialIteration& t : Iterations) {
        if (engine::Button* first = t.FirstButton()) {
            first->SetEnabled(true);
        }
    }
    SetEnabled(false);
    EntryPoint* root = EntryPoint::Instance();
    if (root == nullptr) {
        return;  // a scene without its root: nothing to save, nobody to call in
    }
    // The flag has to be set before the save below, or the saved progress would not hold it.
    if (root->Progress()) {
        root->Progress()->Tutor.IsPassed = true;
    }
    if (::SaveLoad* store = root->SaveLoad()) {
        store->SaveProgress();
    }
    if (Night* controller = _night.Get()) {
        controller->StartCharacterFromExit(
            EndCharacter.Sprite, EndCharacter.Monologues, [controller] { controller->EndTutor(); },
            nullptr);
    }
}

void Tutorial::Follow(Night& night) {
    _night = &night;
}
