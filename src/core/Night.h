#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CharacterCFG.h"
#include "core/GuestCFG.h"
#include "core/NightSetting.h"
#include "core/Run.h"
#include "engine/event/Broadcast.h"
#include "engine/scene/Component.h"
#include "save/TreatType.h"

class GuestMB;

// The night as the gameplay scene's widgets see it, from the floor below them: its record and
// tunables, what it says as it goes (the night's broadcast, the verdicts) and the calls the
// widgets make on it. The session controller, on the floor above the widgets, is the one; an
// authored reference to it may name this type.
class Night : public engine::Component {
  public:
    // What the night says as it goes, in the order a night goes.
    enum class News {
        NightStarted,  // a night starts, or is played again (its time runs from the start)
        NewGuest,      // the next guest is being set up, before it is drawn from the pool
        GuestAtDoor,   // the guest drawn is the current one and walks to the door
        GuestLeft,     // the guest at the door has left it, let in or sent away
        NightEnded,    // the night's time is up and nobody is at the door
    };
    engine::Broadcast<News> NightAction;
    // Invoked after each forfeit for a wrong decision, and after each reward.
    engine::Broadcast<> WrongAction;
    engine::Broadcast<> TruthAction;

    virtual ::Run& Run() = 0;
    virtual const ::Run& Run() const = 0;
    virtual const NightSetting& Settings() const = 0;
    virtual bool IsPlay() const = 0;
    virtual std::int32_t CurrentDay() const = 0;
    // The guest at the door; none before the first guest.
    virtual const std::shared_ptr<const GuestCFG>& CurrentGuest() const = 0;
    // The guest's figure.
    virtual GuestMB* CurrentGuestView() const = 0;
    // The treats the current guest asks for.
    virtual const std::vector<TreatType>& TreatRequest() const = 0;
    // Whether a guest stands at the door waiting for the verdict.
    virtual bool IsGuestAtDoor() const = 0;
    // Whether a visiting character is walking to the door or standing there.
    virtual bool IsCharacterOnStage() const = 0;

    // The timer's call every frame once the night's time is up.
    virtual void TimeIsOver() = 0;
    // A treat stack's call when the player hands a treat over: the treat counts as the guest's.
    virtual void SetTreat(TreatType treat) = 0;
    // Advances the visiting character's lines (the character panel's tap).
    virtual void NextMonologue() = 0;
    virtual void NextDay() = 0;
    virtual void Restart() = 0;
    // Resumes play after a game over, with the next guest.
    virtual void ResetGameOver() = 0;
    virtual void EndTutor() = 0;
    // Puts `target` into the pool at `index` (an event's guest).
    virtual void InsertGuests(std::shared_ptr<const GuestCFG> target, std::int32_t index) = 0;
    // A visiting character walks up from the exit, speaks its lines and walks back; either
    // callback may be empty.
    virtual void StartCharacterFromExit(const std::string& sprite,
                                        const std::vector<CharacterCFG::Monologue>& monologues,
                                        std::function<void()> endMonologue,
                                        std::function<void()> endMove) = 0;
    // Shows the line on the subtitles again in the language now current.
    virtual void RefillSubtitles() = 0;
};
