#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CharacterCFG.h"
#include "core/EndingCFG.h"
#include "core/GuestCFG.h"
#include "core/GuestMB.h"
#include "core/Statistics.h"
#include "core/TreatType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/tween/EasingCurve.h"
#include "engine/ui/TextLabel.h"
#include "events/GameEventer.h"
#include "panels/CharacterPanel.h"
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
class GamePlayController : public engine::Component {
  public:
    // The tunables of a session, authored in the gameplay layout; every field is optional.
    class Setting {
      public:
        engine::EasingCurve MoveCurve;
        std::int32_t Reward = 0;
        std::int32_t Forfeit = 0;
        std::int32_t StartMoney = 0;
        std::int32_t StartScannerValue = 0;
        std::int32_t BullyMoney = 10;
        float SessionTime = 60.0f;
        std::int32_t DaysSession = 5;
        std::int32_t StartTreats = 3;
        float ChanceTreat = 25.0f;
        std::int32_t MaxErrorTreat = 2;
        std::string CharacterSprite;  // picture
        std::string GopniksSprite;    // picture
        std::vector<CharacterCFG::Monologue> GopniksMonologues;
        std::vector<CharacterCFG::Monologue> CandyMonologues;
        std::vector<CharacterCFG::Monologue> GuestMonologues;
        std::vector<std::shared_ptr<const engine::AudioClip>> DefaultMonologue;
        float MonologueDelay = 2.0f;
        EndingCFG DefaultEnding;

        void Describe(engine::FieldVisitor& f);
    };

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
    // Every guest loaded so far, in order of arrival.
    std::vector<std::shared_ptr<const GuestCFG>> _cfgs;
    // The night characters, one per night of the run, by night index.
    std::vector<CharacterCFG> _characterCFGs;

    void Describe(engine::FieldVisitor& f) override;
    // Every night of the run needs its character.
    void CheckAuthored(std::vector<std::string>& problems) const override;
    // For the scripted dump: the night, the guest in hand by its ID, and what the door is doing.
    void DescribeState(engine::Json& state) const override;

    bool IsPlay() const { return _isPlay; }
    const Setting& Settings() const { return _settings; }
    // The timer's call every frame once the night's time is up, and the arrival step's.
    void TimeIsOver();
    // The guest at the door; none before the first guest.
    const std::shared_ptr<const GuestCFG>& CurrentGuest() const { return _currentCFG; }
    // Makes `guestCFG` the current guest: draws what it asks for, fills both passports and puts
    // its picture on the guest's figure.
    void SetInfo(std::shared_ptr<const GuestCFG> guestCFG);
    // A treat stack's call when the player hands a treat over: the treat counts as the guest's.
    void SetTreat(TreatType treat);
    // The guest's figure (made from `GuestPref` under `Window` unless the layout names one).
    GuestMB* CurrentGuestView() const { return _refs.CurrentGuest.Get(); }
    std::int32_t CurrentDay() const { return _currentNight; }
    const ::Statistics& Statistics() const { return _statistics; }
    // The guests still to come, the next first.
    const std::vector<std::shared_ptr<const GuestCFG>>& Pool() const { return _poolCFG; }
    bool IsTutorialPassed() const { return _isTutorial; }

    // Invoked when the next guest is being set up.
    engine::Broadcast<> NewGuestAction;

    // The guest queue and the door: the next guest from the pool comes to the door; the let-in
    // and send-away buttons send it on; on arrival it leaves the pool and the next one comes.
    void TrySetNewGuest();
    void InsertGuests(const std::vector<std::shared_ptr<const GuestCFG>>& target);
    void InsertGuests(std::shared_ptr<const GuestCFG> target, std::int32_t index);
    void InsertGuests(const std::vector<std::shared_ptr<const GuestCFG>>& target,
                      std::int32_t index);
    void SetPositionGuest(engine::Vector2 point);
    void GoToCenter();
    void GoToParty();
    void GoToExite();
    void CenterAction();
    void PartyAction();
    void ExitAction();
    // Invoked after each forfeit for a wrong decision, and after each reward.
    engine::Broadcast<> WrongAction;
    engine::Broadcast<> TruthAction;
    // Resumes play after a game over, with the next guest.
    void ResetGameOver();
    bool IsGameOver() const { return _isGameOver; }
    // A visiting character walks up to the door from the party (or from the start point),
    // speaks its lines and walks back; either callback may be empty.
    void StartCharacterFromParty(const std::string& sprite,
                                 const std::vector<CharacterCFG::Monologue>& monologues,
                                 std::function<void()> endMonologue, std::function<void()> endMove);
    void StartCharacterFromExit(const std::string& sprite,
                                const std::vector<CharacterCFG::Monologue>& monologues,
                                std::function<void()> endMonologue, std::function<void()> endMove);
    // Starts the visiting character's line at the current index.
    void StartMonologue();
    // Advances the visiting character's lines: the subtitles' call after a line's pause and the
    // character panel's tap.
    void NextMonologue();
    // Whether a visiting character is walking to the door or standing there.
    bool IsCharacterOnStage() const { return _isBoy; }
    // Whether a guest stands at the door waiting for the verdict.
    bool IsGuestAtDoor() const { return _isGuestInterferes && !_isMove && !_isBoy && _currentCFG; }

    // The night cycle: a night starts with its own character; it ends when the time is up and no
    // guest is at the door, with the bullies' demand, the results and the shop, or the win.
    void NextDay();
    void RestartDay();
    void Restart();
    void EndTutor();
    bool IsMove() const { return _isMove; }
    // The treats the current guest asks for.
    const std::vector<TreatType>& TreatRequest() const { return _treatTypesToAssign; }
    // Fills both passports again for the guest at the door, in the language now current, with
    // the same treat request (a language change must not change what the guest wants).
    void RefillPassports();
    // The line of the guest at the door in the current language, English as the fall-back.
    std::string GuestLine() const;

  protected:
    // The creation steps: the guest object, its place, the loads of the guests, the character's
    // picture.
    void Awake() override;
    // The scene's start: the saved session is read in; the shop or the first night follow with
    // the night cycle.
    void Start() override;

  private:
    void StartShop();
    void GoPause();
    void CompleteDay();
    // The last night is over: the night's event is settled and the win panel shows.
    void Complete();
    void CharacterGoCenter(const std::vector<CharacterCFG::Monologue>& monologues,
                           std::function<void()> endMonologue, std::function<void()> endMove);
    void CharacterCenterAction();
    void CharacterGoToBack();
    // The end of a visit's lines: the character walks back and the end-of-lines callback runs.
    void EndOfLines();
    // The character is back where it came from: the guest resumes its move.
    void CharacterBack();
    void StartCharacter(const std::string& sprite, engine::Vector2 entry,
                        const std::vector<CharacterCFG::Monologue>& monologues,
                        std::function<void()> endMonologue, std::function<void()> endMove);
    // A hop of the guest or the character to `target`, eased by the session's curve.
    engine::Tween JumpTween(GuestMB& mover, engine::Vector2 target);
    static std::string LineText(const CharacterCFG::Monologue& line);
    // The passports put away, the line cleared, the voice and steps paused.
    void ClearTheDoor();
    // The bullies' demand at the end of this night.
    std::int32_t BullyDemand() const;
    void ShowBullyDemand();
    static AudioPooler* Audio();
    // Reads the last save into the controller and the instruments.
    void LoadData();
    void TryStartMoveGuest(engine::Vector2 target, std::function<void()> arrived);
    // The verdict on the guest that has just left the door (let in or sent away).
    void CheckedGuest(bool isParty);
    void WrongInvoke();
    void TruthInvoke();
    // A wrong decision: the guest's move is forgotten and it stands at the start point; the
    // reproach comes the first time in a night with time for it, else the next guest at once.
    void WrongCase(bool& reproached, const std::vector<CharacterCFG::Monologue>& lines);
    // Stops play for a game over and shows its panel: the bullies' (`isGopnik`), or the false
    // guest's with its ending and, once a night with more than 10 s left, the continue.
    void GameOver(bool isGopnik);
    float TimeRemaining() const;
    // Whether the night's timer has run out (never without a timer).
    bool TimeIsUp() const;
    void EndMoveAction();
    void DrawTreatRequest(const GuestCFG& guestCFG);

    bool _isPlay = true;
    std::int32_t _currentNight = 0;
    std::vector<std::shared_ptr<const GuestCFG>> _poolCFG;
    std::vector<std::int32_t> _dropoutsGuests;
    bool _isTutorial = false;
    bool _isMove = false;
    bool _isBoy = false;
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
    ::Statistics _statistics;
    engine::Vector2 _memoreCharacterEntryPoint;
    std::vector<CharacterCFG::Monologue> _monologues;
    bool _hasMonologues = false;  // "none" once the last line was shown whole by a tap
    std::int32_t _monologueIndex = 0;
    std::function<void()> _endMonologueAction;
    std::function<void()> _endMoveAction;
    std::shared_ptr<const GuestCFG> _currentCFG;
};
