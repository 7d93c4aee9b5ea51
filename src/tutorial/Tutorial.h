#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CharacterCFG.h"
#include "core/GuestCFG.h"
#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"
#include "engine/time/Scheduler.h"
#include "tutorial/TutorialIteration.h"

// The guided first night: steps through its authored hints, each ended by one of its buttons or
// by itself after a delay, then marks itself passed and brings in the closing character.
//
class Night;

// Every wait belongs to the step that started it: a step that has already ended is never shown
// late, and its automatic end cannot end a later step. A button that ends a step with an
// automatic end cancels that end.
class Tutorial : public engine::Component {
  public:
    // Calls the closing character of `night` in at the last step.
    void Follow(Night& night);
    std::vector<TutorialIteration> Iterations;  // the steps, in order; at least one
    // The tutorial's own guests, in authored order, once every file of theirs has been read;
    // a file that cannot be read is left out.
    std::vector<std::shared_ptr<const GuestCFG>> CFGs;
    CharacterCFG TutorCharacter;  // speaks before the first step
    CharacterCFG EndCharacter;    // speaks after the last step
    float Delay = 0.5f;           // from the start of a step until it is shown

    // Starts the current step; nothing once every step has run.
    void Init();

    // The index of the current step; the number of steps once the last one has ended.
    std::int32_t Index() const { return _index; }

    void Describe(engine::FieldVisitor& fields) override;
    void CheckAuthored(std::vector<std::string>& problems) const override;

  protected:
    // Starts reading the guest files.
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Weak<Night> _night;
    // Shows step `step` and listens to its buttons, if it is still the current step.
    void InitObj(std::int32_t step);
    // Ends step `step`, if it is still the current step: the next one follows after its delay,
    // or, after the last one, the tutorial is passed and the closing character comes.
    void NextIteration(std::int32_t step);
    void Finish();
    bool IsCurrent(std::int32_t step) const;

    std::vector<std::string> _cfgRefs;                     // one per guest file, in authored order
    std::vector<std::shared_ptr<const GuestCFG>> _loaded;  // by authored index, as they arrive
    std::size_t _answered = 0;
    std::int32_t _index = 0;
    engine::RoutineHandle _delayCorutine;  // the pending automatic end, or the next step's start
    engine::RoutineHandle _crutch;         // the pending showing of a step
    std::vector<engine::Connection> _stepClicks;  // the shown step's buttons
};
