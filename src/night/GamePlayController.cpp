/*
 * Runs a night at the door as a loop around one guest object that is redrawn for each new guest.
 * TrySetNewGuest takes the next guest from the queue, SetInfo dresses the object, and GoToCenter
 * sends it to the door, where it speaks. The entry and end buttons then move it on, and its
 * arrival has it judged by DoorVerdict, returned to the queue's care and followed by the next.
 * _isPlay, _isMove and _isGuestInterferes, with the character on stage, decide whether a request
 * is carried out or dropped. Awake must come before Start, since it makes the guest and requests
 * the queue's contents.
 */
#include "night/GamePlayController.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "audio/AudioPooler.h"
#include "core/GuestLibrary.h"
#include "core/RunRules.h"
#include "core/Tool.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "events/GameEventer.h"
#include "hud/PassportButtonMB.h"
#include "hud/PassportMB.h"
#include "hud/ScannerMB.h"
#include "hud/Subtitles.h"
#include "hud/TimerMB.h"
#include "hud/TreatButtonMB.h"
#include "hud/TreatsPlateMB.h"
#include "hud/WalletMB.h"
#include "localization/CurrentLanguage.h"
#include "panels/CharacterPanel.h"
#include "panels/CompleteDayPanel.h"
#include "panels/GameOverPanel.h"
#include "panels/PauseMenu.h"
#include "panels/WinPanel.h"
#include "room/EntryPoint.h"
#include "save/SaveLoad.h"
#include "shop/ItemsManager.h"
#include "shop/SwingingItem.h"
#include "tutorial/Tutorial.h"

void GamePlayController::Ref::Describe(engine::FieldVisitor& f) {
    f.Field("Window", Window);
    f.Field("GuestPref", GuestPref);
    f.Field("StartPoint", StartPoint);
    f.Field("EndPoint", EndPoint);
    f.Field("CenterPoint", CenterPoint);
    // Optional because Awake can make the guest from GuestPref inside Window when the scene places
    // none.
    f.Field("CurrentGuest", CurrentGuest, engine::Need::Optional);
    f.Field("Character", Character);
    f.Field("BullyTexts", BullyTexts);
    f.Field("CalendarText", CalendarText);
    f.Field("CharacterPanel", CharacterPanel, engine::Need::Optional);
    f.Field("Tutor", Tutor, engine::Need::Optional);
    f.Field("GameEventer", GameEventer, engine::Need::Optional);
}

void GamePlayController::Describe(engine::FieldVisitor& f) {
    f.Record("_settings", _settings);
    f.Record("_refs", _refs);
    f.AssetList("_guestRefs", _guestRefs, "guest");
    f.Records("_characterCFGs", _characterCFGs);
    f.Operation("NextDay", [this] { NextDay(); });
    f.Operation("RestartDay", [this] { RestartDay(); });
    f.Operation("Restart", [this] { Restart(); });
    f.Operation("NextMonologue", [this] { NextMonologue(); });
}

void GamePlayController::Awake() {
    if (!_refs.CurrentGuest && _refs.Window && !_refs.GuestPref.Empty()) {
        const engine::Weak<engine::SceneObject> made =
            GetEngine().Instantiate(_refs.GuestPref, *_refs.Window);
        if (engine::SceneObject* guest = made.Get()) {
            _refs.CurrentGuest = guest->GetComponent<GuestMB>();
        }
    }
    if (GuestMB* guest = _refs.CurrentGuest.Get(); guest != nullptr && _refs.StartPoint) {
        // Only x comes from the start point; the guest keeps its own height. With the start point
        // at (-600, 100) and the guest at (0, 40), it goes to (-600, 40).
        engine::Rect& rect = guest->Object().GetRect();
        rect.SetWorldPosition(
            {_refs.StartPoint->GetRect().WorldPosition().x, rect.WorldPosition().y});
    }
    // Guests arrive in any order at later frames; each joins the list as it comes. A guest asked
    // for before the last has come is set up once it has.
    _queue.ExpectLoads(_guestRefs.size());
    for (const std::string& reference : _guestRefs) {
        GuestLibrary::LoadAsync(
            GetEngine(), reference,
            [this, life = std::weak_ptr<bool>(Life())](GuestLibrary::Guest guest) {
                // A load can finish after this object is gone, so `this` may be used only once the
                // life flag is found to exist and to be true. Otherwise the loaded guest is
                // dropped.
                const auto alive = life.lock();
                if (!alive || !*alive) {
                    return;
                }
                // True when a guest was asked for while loads were pending; this call makes up for
                // the one that TrySetNewGuest gave up at AwaitLoads.
                if (_queue.Loaded(std::move(guest))) {
                    TrySetNewGuest();
                }
            },
            [&audio = GetEngine().Audio()](const std::string& clip) {
                // Captures the engine's audio rather than this object, so it needs no life check
                // of its own.
                return audio.LoadClip(clip);
            });
    }
    // The character panel and the tutorial it names follow this night.
    if (_refs.CharacterPanel) {
        _refs.CharacterPanel->Follow(*this);
    }
    if (_refs.Tutor) {
        _refs.Tutor->Follow(*this);
    }
    if (_refs.Character && _refs.Character->View && !_settings.CharacterSprite.empty()) {
        _refs.Character->View->picture = _settings.CharacterSprite;
    }
}

void GamePlayController::Start() {
    _night.LoadData();
    EntryPoint* root = EntryPoint::Instance();
    // The flag means that the tutorial has been passed, as DescribeState reports it, not that it
    // is running. LoadData comes first so that the choice rests on the loaded state.
    if (_isTutorial) {
        _night.StartShop();  // the night starts from the shop's next-night button
    } else {
        // The guided first night: no time limit until the tutorial ends, and the introduction
        // takes the place of the night's own character.
        _night.NextDay();
        if (TimerMB* timer = root != nullptr ? root->Refs.Timer.Get() : nullptr) {
            timer->SetPause();
        }
        // Without a tutorial object the introduction has no lines, and the callback below goes
        // straight to an ordinary guest.
        Tutorial* tutor = _refs.Tutor.Get();
        StartCharacterFromParty(
            _settings.CharacterSprite,
            tutor != nullptr ? tutor->TutorCharacter.Monologues
                             : std::vector<CharacterCFG::Monologue>{},
            [this] {
                if (Tutorial* tutorial = _refs.Tutor.Get()) {
                    tutorial->Init();
                    // Replaces the whole queue with the tutorial's guests and asks for the first
                    // of them at once.
                    InsertGuests(tutorial->CFGs);
                } else {
                    TrySetNewGuest();
                }
                // Cleared last, because a guest setting out in the lines above stores its own
                // arrival here. The guest's jump goes on regardless, as its tween was given the
                // arrival separately.
                _memoreGuestCallback = nullptr;
            },
            nullptr);
    }
    if (root != nullptr) {
        OnClick(root->Refs.EntryButton.Get(), [this] { GoToParty(); });
        OnClick(root->Refs.EndButton.Get(), [this] { GoToExite(); });
        OnClick(root->Refs.PauseButton.Get(), [this] { GoPause(); });
    }
}

void GamePlayController::CheckAuthored(std::vector<std::string>& problems) const {
    if (!_refs.Character) {
        return;  // without a character object no night is played here, only settings are read
    }
    // The clamp matters for a negative setting: -1 cast directly to size_t would be a huge number
    // of nights. Clamped, it asks for no characters and is reported by the DaysSession check
    // below. More characters than nights are accepted.
    const std::size_t nights = static_cast<std::size_t>(std::max(0, _settings.DaysSession));
    if (_characterCFGs.size() < nights) {
        problems.push_back("_characterCFGs: " + std::to_string(_settings.DaysSession) +
                           " nights need a character each, only " +
                           std::to_string(_characterCFGs.size()) + " given");
    }
    if (_settings.DaysSession < 1) {
        problems.push_back("_settings.DaysSession: a run needs at least one night");
    }
    // A new game starts from a fresh saved session, a run played again from these settings.
    const auto startsAlike = [&problems](const char* field, std::int32_t value, std::int32_t fresh,
                                         const char* what) {
        if (value != fresh) {
            problems.push_back(std::string("_settings.") + field + ": " + std::to_string(value) +
                               ", but a new game starts with " + std::to_string(fresh) + " " +
                               what + "; every run starts alike");
        }
    };
    startsAlike("StartMoney", _settings.StartMoney, Session::FreshGold, "money");
    startsAlike("StartScannerValue", _settings.StartScannerValue, Session::FreshScannerValue,
                "scanner charges");
    startsAlike("StartTreats", _settings.StartTreats, Session::FreshTreatCount, "treats of a kind");
}

void GamePlayController::DescribeState(engine::Json& state) const {
    // Night counts from 0 and the dump from 1, so Night 0 is shown as 1. Widening before the
    // addition keeps the largest 32-bit value from overflowing.
    state["night"] = std::int64_t{_run.Night} + 1;
    state["guest"] = _currentCFG ? engine::Json(_currentCFG->ID) : engine::Json(nullptr);
    state["guestAtDoor"] = IsGuestAtDoor();
    // Created as an array up front, so that a guest who wants nothing gives an empty list rather
    // than a missing key. The same holds for "given".
    state["wants"] = engine::Json::array();
    for (const TreatType treat : _treatTypesToAssign) {
        state["wants"].push_back(TreatTypeName(treat));
    }
    state["given"] = engine::Json::array();
    for (const TreatType treat : _currentTreats) {
        state["given"].push_back(TreatTypeName(treat));
    }
    state["playing"] = _isPlay;
    state["characterOnStage"] = IsCharacterOnStage();
    state["gameOver"] = _isGameOver;
    state["tutorialPassed"] = _isTutorial;
    state["pool"] = _queue.Pool().size();
}

// Null when there is no room or it has no pooler; callers check before use.
AudioPooler* GamePlayController::Audio() {
    EntryPoint* root = EntryPoint::Instance();
    return root != nullptr ? root->Refs.AudioPooler.Get() : nullptr;
}

void GamePlayController::GoPause() {
    EntryPoint* root = EntryPoint::Instance();
    if (root != nullptr && root->Refs.PauseMenu) {
        root->Refs.PauseMenu->Object().SetActive(true);
    }
    if (AudioPooler* audio = Audio()) {
        audio->Pause();
    }
}

// Can be called at any moment: it does nothing while play is stopped or a character is on stage.
// Whoever ends such a state has to call it again, as ResetGameOver and the reproach's closing
// callback do.
void GamePlayController::TrySetNewGuest() {
    if (!_isPlay || IsCharacterOnStage()) {
        return;
    }
    // Checked before anything is broadcast or cleared, so a request that has to wait leaves the
    // door as it was.
    if (_queue.AwaitLoads()) {
        return;
    }
    NightAction.Invoke(News::NewGuest);
    // Both lists must be empty before SetInfo, because DrawTreatRequest returns without touching
    // them when the guest wants nothing. Otherwise the last guest's wishes would pass to this one.
    _currentTreats.clear();
    _treatTypesToAssign.clear();
    if (GuestMB* guest = _refs.CurrentGuest.Get(); guest != nullptr && _refs.StartPoint) {
        engine::Rect& rect = guest->Object().GetRect();
        rect.SetWorldPosition(
            {_refs.StartPoint->GetRect().WorldPosition().x, rect.WorldPosition().y});
    }
    std::shared_ptr<const GuestCFG> next = _queue.Next(_run, GetEngine().Rng());
    if (!next) {
        return;  // no guest has loaded yet
    }
    SetInfo(std::move(next));
    GoToCenter();
}

void GamePlayController::DrawTreatRequest(const GuestCFG& guestCFG) {
    // The guided night's first guest asks for one candy, to show how treats are handed over.
    const Tutorial* tutor = _refs.Tutor.Get();
    // Compares addresses, not contents: only the very object at the front of the tutorial's list
    // matches, not another record with equal fields.
    if (!_isTutorial && tutor != nullptr && !tutor->CFGs.empty() &&
        tutor->CFGs.front().get() == &guestCFG) {
        _treatTypesToAssign = {TreatType::Candy};
        return;
    }
    engine::Random& rng = GetEngine().Rng();
    // The roll is made only if the two flags allow a request, so the flags also affect how many
    // random numbers are used. A ChanceTreat of 0 means no request, since a roll of 0 already
    // reaches it.
    if (!_isCanTreats || !_isTutorial || rng.Range(0.0f, 100.0f) >= _settings.ChanceTreat) {
        return;
    }
    const TreatType kinds[] = {TreatType::Candy, TreatType::Cake};
    // A second roll against the same chance decides between one kind and several. The integer
    // range leaves out its upper end, so with two kinds Range(2, 3) gives 2. At a ChanceTreat of
    // 30, about 9 guests in 100 want both kinds and 21 want one.
    const int count = rng.Range(0.0f, 100.0f) < _settings.ChanceTreat
                          ? rng.Range(2, static_cast<int>(std::size(kinds)) + 1)
                          : 1;
    // Each kind gets a random key; the kinds in the order of their keys, the first `count` kept.
    std::vector<std::pair<float, TreatType>> keyed;
    for (const TreatType kind : kinds) {
        keyed.emplace_back(rng.Range(0.0f, 1.0f), kind);
    }
    // With keys 0.7 for Candy and 0.2 for Cake and a count of 1, Cake is kept. Equal keys leave
    // the kinds in their listed order. The count cannot exceed the number of kinds, so the loop
    // below stays in range.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    _treatTypesToAssign.clear();
    for (int i = 0; i < count; ++i) {
        _treatTypesToAssign.push_back(keyed[static_cast<std::size_t>(i)].second);
    }
}

// Runs while the guest is still at the start point, so News::GuestAtDoor goes out before it has
// walked to the door. By then the wishes, the picture and _currentCFG are all the new guest's, and
// listeners never meet a mixture.
void GamePlayController::SetInfo(std::shared_ptr<const GuestCFG> guestCFG) {
    if (!guestCFG) {
        return;
    }
    DrawTreatRequest(*guestCFG);
    if (GuestMB* guest = _refs.CurrentGuest.Get(); guest != nullptr && guest->View) {
        guest->View->picture = guestCFG->ViewGuest;
    }
    _currentCFG = std::move(guestCFG);
    // The passports fill themselves, the scanner and the treat stacks are ready again.
    NightAction.Invoke(News::GuestAtDoor);
}

// Starts the next guest at once, unlike the overloads with an index, which only add to the queue
// and leave the current guest alone.
void GamePlayController::InsertGuests(const std::vector<std::shared_ptr<const GuestCFG>>& target) {
    _queue.Replace(target);
    TrySetNewGuest();
}

void GamePlayController::InsertGuests(std::shared_ptr<const GuestCFG> target, std::int32_t index) {
    InsertGuests(std::vector<std::shared_ptr<const GuestCFG>>{std::move(target)}, index);
}

void GamePlayController::InsertGuests(const std::vector<std::shared_ptr<const GuestCFG>>& target,
                                      std::int32_t index) {
    _queue.Insert(target, index);
}

void GamePlayController::SetPositionGuest(engine::Vector2 point) {
    if (GuestMB* guest = _refs.CurrentGuest.Get()) {
        guest->Object().GetRect().SetWorldPosition(point);
    }
}

void GamePlayController::GoToCenter() {
    // A guest that has just been let in or sent away arrives with _isMove still set, since only
    // CenterAction clears it on arrival. Without this reset TryStartMoveGuest would drop the new
    // guest's move.
    _isMove = false;
    // Opens the way for GoToParty and GoToExite, though their clicks are still dropped by _isMove
    // until the guest reaches the centre.
    _isGuestInterferes = true;
    if (_refs.CenterPoint) {
        TryStartMoveGuest(_refs.CenterPoint->GetRect().WorldPosition(), [this] { CenterAction(); });
    }
}

void GamePlayController::GoToParty() {
    // Only a guest sent to the door can be let in or sent away: the guest in hand between two
    // guests has been judged already, and is not at the door.
    if (_refs.EndPoint && _isGuestInterferes) {
        TryStartMoveGuest(_refs.EndPoint->GetRect().WorldPosition(), [this] { PartyAction(); });
    }
}

void GamePlayController::GoToExite() {
    // Being sent away leads back to the start point, under the same condition as in GoToParty.
    if (_refs.StartPoint && _isGuestInterferes) {
        TryStartMoveGuest(_refs.StartPoint->GetRect().WorldPosition(), [this] { ExitAction(); });
    }
}

void GamePlayController::TryStartMoveGuest(engine::Vector2 target, std::function<void()> arrived) {
    GuestMB* guest = _refs.CurrentGuest.Get();
    if (_isMove || !_isPlay || IsCharacterOnStage() || guest == nullptr) {
        return;  // at the wrong time a request is simply dropped
    }
    std::function<void()> completed = [this, arrived = std::move(arrived)] {
        arrived();
        // The arrival step, after every move; a character that the arrival called up (a
        // reproach) keeps the door to itself, without the passport of the guest that has left.
        if (EntryPoint* root = EntryPoint::Instance(); root != nullptr && !IsCharacterOnStage()) {
            if (PassportButtonMB* small = root->Refs.PasportViewButton.Get()) {
                small->Show();
            }
        }
        // Time that ran out during the move is acted on here, once the guest has arrived. _isMove
        // is cleared by hand because arrivals at the party or the exit leave it set.
        if (TimeIsUp()) {
            _isMove = false;
            TimeIsOver();
        }
        if (AudioPooler* audio = Audio()) {
            audio->StopStep();
        }
    };
    Own(GetEngine().Tweens().JumpTo(guest->Object(), target, guest->JumpHeight, guest->ValueJumps,
                                    guest->Duration))
        .SetEase(_settings.MoveCurve)
        .OnComplete(completed);
    // The member gets its own copy of the arrival, so WrongCase and ClearTheStage can forget the
    // move by clearing it.
    _memoreGuestCallback = completed;
    _memoreGuestDirection = target;
    _isMove = true;
    // The passport and the subtitles belong to a guest standing still, so they are put away as
    // soon as it moves, in either direction.
    if (EntryPoint* root = EntryPoint::Instance()) {
        if (PassportButtonMB* small = root->Refs.PasportViewButton.Get()) {
            small->Fade();
        }
        if (PassportMB* large = root->Refs.PasportView.Get()) {
            large->Close();
        }
        if (::Subtitles* subtitles = root->Refs.Subtitles.Get()) {
            subtitles->Refresh();
        }
    }
    if (AudioPooler* audio = Audio()) {
        audio->Pause();
        audio->StartStep();
    }
}

void GamePlayController::CenterAction() {
    // From here on the entry and end buttons take effect. It comes before the early return, so a
    // room without audio still lets the guest be judged.
    _isMove = false;
    const EntryPoint* root = EntryPoint::Instance();
    ::Subtitles* subtitles = root != nullptr ? root->Refs.Subtitles.Get() : nullptr;
    if (subtitles != nullptr && _currentCFG) {
        subtitles->SetText(GuestLine());
    }
    AudioPooler* audio = Audio();
    if (audio == nullptr || !_currentCFG) {
        return;
    }
    audio->StopStep();
    auto voice = Tool::CheckedLanguageOrDefault(_currentCFG->Audios, CurrentLanguage::OrEnglish(),
                                                Language::English);
    // A guest with no voice of its own gets a random default one. The empty check is needed
    // because there would be no valid index to draw; the voice then stays unset and is passed on
    // like that.
    if (!voice && !_settings.DefaultMonologue.empty()) {
        voice = _settings.DefaultMonologue[static_cast<std::size_t>(
            GetEngine().Rng().Range(0, static_cast<int>(_settings.DefaultMonologue.size())))];
    }
    audio->Speak(voice);
}

// Looks the text up afresh on each call, so RefillSubtitles repeats the line CenterAction showed,
// but in the language current at that moment. Empty when there is no guest.
std::string GamePlayController::GuestLine() const {
    return _currentCFG != nullptr
               ? Tool::CheckedLanguageOrDefault(_currentCFG->Monologues,
                                                CurrentLanguage::OrEnglish(), Language::English)
               : std::string();
}

void GamePlayController::PartyAction() {
    // Judging has to come before EndMoveAction, which may bring the next guest and so replace the
    // record and the treat lists that the verdict is read from.
    _verdict.CheckedGuest(true);
    EndMoveAction();
}

void GamePlayController::ExitAction() {
    _verdict.CheckedGuest(false);
    EndMoveAction();
}

void GamePlayController::EndMoveAction() {
    if (_currentCFG) {
        _queue.Leave(_currentCFG, _run);
    }
    // Closes the door to both buttons; GoToCenter opens it again for the next guest.
    _isGuestInterferes = false;
    NightAction.Invoke(News::GuestLeft);  // the scanner's verdict leaves with the guest
    // With play stopped, the request below does nothing, so no guest sets out after the time has
    // run out.
    if (TimeIsUp()) {
        _isPlay = false;
    }
    TrySetNewGuest();
}

// Without a timer this gives 0 while TimeIsUp gives false. Such a night does not end by time, yet
// it brings no reproach and offers no continue, as both need seconds left.
float GamePlayController::TimeRemaining() const {
    const EntryPoint* root = EntryPoint::Instance();
    const TimerMB* timer = root != nullptr ? root->Refs.Timer.Get() : nullptr;
    return timer != nullptr ? timer->TimeRemaining() : 0.0f;
}

bool GamePlayController::TimeIsUp() const {
    const EntryPoint* root = EntryPoint::Instance();
    return root != nullptr && root->Refs.Timer && root->Refs.Timer->TimeRemaining() <= 0.0f;
}

// Takes any treat, wanted or not; whether the wishes were met is settled only when the guest
// leaves. The tally grows with each treat handed over.
void GamePlayController::SetTreat(TreatType treat) {
    _currentTreats.push_back(treat);
    _run.Tally.EatenTreats += 1;
}

void GamePlayController::ResetGameOver() {
    _isGameOver = false;
    // Must be set before the request below, which returns at once while play is stopped.
    _isPlay = true;
    TrySetNewGuest();
}

// Takes away what the player sees and hears of the guest, but leaves the guest itself, its move
// and the flags as they are; ClearTheStage deals with those.
void GamePlayController::ClearTheDoor() {
    EntryPoint* root = EntryPoint::Instance();
    if (root == nullptr) {
        return;
    }
    if (root->Refs.PasportViewButton) {
        root->Refs.PasportViewButton->Fade();
    }
    if (root->Refs.PasportView) {
        root->Refs.PasportView->Close();
    }
    if (root->Refs.Subtitles) {
        root->Refs.Subtitles->Refresh();
    }
    if (AudioPooler* audio = Audio()) {
        audio->Pause();
    }
}

// Only builds the jump, from the mover's own height, count and duration and the shared curve. It
// neither checks nor sets _isMove and has no arrival step, so the caller adds whatever should
// follow.
engine::Tween GamePlayController::JumpTween(GuestMB& mover, engine::Vector2 target) {
    return Own(GetEngine().Tweens().JumpTo(mover.Object(), target, mover.JumpHeight,
                                           mover.ValueJumps, mover.Duration))
        .SetEase(_settings.MoveCurve);
}

void GamePlayController::RefillSubtitles() {
    const EntryPoint* root = EntryPoint::Instance();
    ::Subtitles* subtitles = root != nullptr ? root->Refs.Subtitles.Get() : nullptr;
    if (subtitles == nullptr) {
        return;
    }
    // A character on stage has the subtitles to itself, even with a guest waiting. When neither is
    // there, the text is left untouched.
    if (IsCharacterOnStage()) {
        _stage.RefillSubtitles(*subtitles);
        return;
    }
    if (IsGuestAtDoor()) {
        subtitles->SetText(GuestLine());
    }
}

void GamePlayController::ClearTheStage() {
    EndVisit();
    _memoreGuestCallback = nullptr;
    // The move is ended by force below, so the flag is cleared here rather than left to an
    // arrival; a flag left set would block later moves.
    _isMove = false;
    if (GuestMB* guest = _refs.CurrentGuest.Get()) {
        // Comes before the guest is put back, since a jump still running would carry it away from
        // the start point again.
        GetEngine().Tweens().KillTarget(&guest->Object());
    }
    if (_refs.StartPoint) {
        // The remembered target follows the guest to the start point, so that it no longer names
        // the end of the cancelled move.
        _memoreGuestDirection = _refs.StartPoint->GetRect().WorldPosition();
        SetPositionGuest(_memoreGuestDirection);
    }
    if (EntryPoint* root = EntryPoint::Instance();
        root != nullptr && root->Refs.PasportViewButton) {
        root->Refs.PasportViewButton->PutAway();
    }
}
