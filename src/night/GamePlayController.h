#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/CharacterCFG.h"
#include "core/EndingCFG.h"
#include "core/GuestCFG.h"
#include "core/GuestMB.h"
#include "core/GuestQueue.h"
#include "core/Night.h"
#include "core/NightSetting.h"
#include "core/Run.h"
#include "core/RunRules.h"
#include "core/Statistics.h"
#include "core/Visit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/tween/EasingCurve.h"
#include "engine/ui/TextLabel.h"
#include "events/GameEventer.h"
#include "night/DoorVerdict.h"
#include "night/NightCycle.h"
#include "night/VisitStage.h"
#include "panels/CharacterPanel.h"
#include "save/Session.h"
#include "save/TreatType.h"
#include "tutorial/Tutorial.h"

namespace engine {
class AudioClip;
}
class AudioPooler;
class GameEventer;

// The session controller of the door: loads the guests and sends them to the door one by one,
// judges each verdict, brings in the visiting characters, ends each night (the bullies, the results
// and the save) and stops play for a game over; its tunables and scene references come from the
// gameplay layout.
class GamePlayController : public Night {
  public:
    // The tunables of a session, authored in the gameplay layout; every field is optional.
    using Setting = NightSetting;

    // The scene references of the door, authored in the gameplay layout.
    class Ref {
      public:
        engine::Ref<engine::SceneObject> Window;  // parent of a guest made from GuestPref
        engine::Template GuestPref;
        engine::Ref<engine::SceneObject> StartPoint;
        engine::Ref<engine::SceneObject> EndPoint;
        engine::Ref<engine::SceneObject> CenterPoint;
        engine::Ref<GuestMB> CurrentGuest;  // optional: made from GuestPref when not set
        engine::Ref<GuestMB> Character;
        engine::RefList<engine::TextLabel> BullyTexts;
        engine::Ref<engine::TextLabel> CalendarText;
        engine::Ref<::CharacterPanel> CharacterPanel;  // optional
        engine::Ref<Tutorial> Tutor;                   // optional
        engine::Ref<::GameEventer> GameEventer;        // optional

        void Describe(engine::FieldVisitor& f);
    };

    Setting _settings;
    Ref _refs;
    std::vector<std::string> _guestRefs;  // one per guest file, in authored order
    // The night characters, one per night of the run, by night index.
    std::vector<CharacterCFG> _characterCFGs;

    void Describe(engine::FieldVisitor& f) override;
    // Every night of the run needs its character.
    void CheckAuthored(std::vector<std::string>& problems) const override;
    // For the scripted dump: the night, the guest in hand by its ID, and what the door is doing.
    void DescribeState(engine::Json& state) const override;

    bool IsPlay() const override { return _isPlay; }
    const Setting& Settings() const override { return _settings; }
    // The timer's call every frame once the night's time is up, and the arrival step's.
    void TimeIsOver() override { _night.TimeIsOver(); }
    // The guest at the door; none before the first guest.
    const std::shared_ptr<const GuestCFG>& CurrentGuest() const override { return _currentCFG; }
    // Makes `guestCFG` the current guest: draws what it asks for, fills both passports and puts
    // its picture on the guest's figure.
    void SetInfo(std::shared_ptr<const GuestCFG> guestCFG);
    // A treat stack's call when the player hands a treat over: the treat counts as the guest's.
    void SetTreat(TreatType treat) override;
    // The guest's figure (made from `GuestPref` under `Window` unless the layout names one).
    GuestMB* CurrentGuestView() const override { return _refs.CurrentGuest.Get(); }
    std::int32_t CurrentDay() const override { return _run.Night; }
    const ::Statistics& Statistics() const { return _run.Tally; }
    // The run's record: what the instruments show and the save is made of.
    ::Run& Run() override { return _run; }
    const ::Run& Run() const override { return _run; }
    // The guests still to come, the next first.
    const std::vector<std::shared_ptr<const GuestCFG>>& Pool() const { return _queue.Pool(); }
    // The guest queue: every guest loaded (`All`) and the pool.
    const GuestQueue& Queue() const { return _queue; }
    bool IsTutorialPassed() const { return _isTutorial; }

    // The guest queue and the door: the next guest from the pool comes to the door; the let-in
    // and send-away buttons send it on; on arrival it leaves the pool and the next one comes.
    void TrySetNewGuest();
    void InsertGuests(const std::vector<std::shared_ptr<const GuestCFG>>& target);
    void InsertGuests(std::shared_ptr<const GuestCFG> target, std::int32_t index) override;
    void InsertGuests(const std::vector<std::shared_ptr<const GuestCFG>>& target,
                      std::int32_t index);
    void SetPositionGuest(engine::Vector2 point);
    void GoToCenter();
    void GoToParty();
    void GoToExite();
    void CenterAction();
    void PartyAction();
    void ExitAction();
    // Resumes play after a game over, with the next guest.
    void ResetGameOver() override;
    bool IsGameOver() const { return _isGameOver; }
    // A visiting character walks up to the door from the party (or from the start point),
    // speaks its lines and walks back; either callback may be empty.
    void StartCharacterFromParty(const std::string& sprite,
                                 const std::vector<CharacterCFG::Monologue>& monologues,
                                 std::function<void()> endMonologue,
                                 std::function<void()> endMove) {
        _stage.StartCharacterFromParty(sprite, monologues, std::move(endMonologue),
                                       std::move(endMove));
    }
    void StartCharacterFromExit(const std::string& sprite,
                                const std::vector<CharacterCFG::Monologue>& monologues,
                                std::function<void()> endMonologue,
                                std::function<void()> endMove) override {
        _stage.StartCharacterFromExit(sprite, monologues, std::move(endMonologue),
                                      std::move(endMove));
    }
    // Shows the visiting character's next line, or ends its lines when none is left.
    void StartMonologue() { _stage.StartMonologue(); }
    // Advances the visiting character's lines: the subtitles' call after a line's pause and the
    // character panel's tap. Without a character on stage it does nothing.
    void NextMonologue() override { _stage.NextMonologue(); }
    // Ends the visit under way at once, wherever it is: the character leaves the stage, and
    // neither of its callbacks runs.
    void EndVisit() { _stage.EndVisit(); }
    // Whether a visiting character is walking to the door or standing there.
    bool IsCharacterOnStage() const override { return _stage.IsOnStage(); }
    // Whether a guest stands at the door waiting for the verdict.
    bool IsGuestAtDoor() const override {
        return _isGuestInterferes && !_isMove && !IsCharacterOnStage() && _currentCFG;
    }

    // The night cycle: a night starts with its own character; it ends when the time is up and no
    // guest is at the door, with the bullies' demand, the results and the shop, or the win.
    void NextDay() override { _night.NextDay(); }
    void RestartDay() { _night.RestartDay(); }
    void Restart() override { _night.Restart(); }
    void EndTutor() override { _night.EndTutor(); }
    bool IsMove() const { return _isMove; }
    // The treats the current guest asks for.
    const std::vector<TreatType>& TreatRequest() const override { return _treatTypesToAssign; }
    // The line of the guest at the door in the current language, English as the fall-back.
    std::string GuestLine() const;
    // Shows the line on the subtitles again in the language now current: the visiting
    // character's, its sequence going on, or else the line of the guest standing at the door.
    void RefillSubtitles() override;

  protected:
    // The creation steps: the guest object, its place, the loads of the guests, the character's
    // picture.
    void Awake() override;
    // The scene's start: the saved session is read in; the shop or the first night follow with
    // the night cycle.
    void Start() override;

  private:
    void GoPause();
    friend class VisitStage;
    friend class NightCycle;
    friend class DoorVerdict;

    // A hop of the guest or the character to `target`, eased by the session's curve.
    engine::Tween JumpTween(GuestMB& mover, engine::Vector2 target);
    // The passports put away, the line cleared, the voice and steps paused.
    void ClearTheDoor();
    // Whatever ends or restarts a night leaves nobody half-way: the visit is ended, the guest's
    // interrupted move forgotten and the guest put back at the start point.
    void ClearTheStage();
    static AudioPooler* Audio();
    void TryStartMoveGuest(engine::Vector2 target, std::function<void()> arrived);
    float TimeRemaining() const;
    // Whether the night's timer has run out (never without a timer).
    bool TimeIsUp() const;
    void EndMoveAction();
    void DrawTreatRequest(const GuestCFG& guestCFG);

    bool _isPlay = true;
    ::Run _run;
    GuestQueue _queue;
    bool _isTutorial = false;
    bool _isMove = false;
    bool _isGuestInterferes = false;
    bool _isCanTreats = true;
    bool _isGameOver = false;
    bool _isResetGameover = false;
    bool _isWrongTreatCharacter = false;
    bool _isWrongGuestCharacter = false;
    std::int32_t _currentErrorTreat = 0;
    std::vector<TreatType> _treatTypesToAssign;
    std::vector<TreatType> _currentTreats;
    std::function<void()> _memoreGuestCallback;
    engine::Vector2 _memoreGuestDirection;
    VisitStage _stage{*this};
    NightCycle _night{*this};
    DoorVerdict _verdict{*this};
    std::shared_ptr<const GuestCFG> _currentCFG;
};
