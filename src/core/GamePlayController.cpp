/*
 * Runs the night's stream of guests. Awake loads the guests into _cfgs, LoadData deals them into
 * the shuffled _poolCFG, and TrySetNewGuest takes the front one and sends it to the centre. The
 * player's buttons then start a move to the party or the exit; its arrival judges the guest in
 * CheckedGuest, and EndMoveAction drops that guest and calls the next. _isPlay, _isBoy and _isMove
 * decide whether a request for a guest or a move is accepted.
 */
#include "core/GamePlayController.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/Initer.h"
#include "core/EntryPoint.h"
#include "core/GuestLibrary.h"
#include "core/Tool.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "hud/PassportButtonMB.h"
#include "hud/PassportMB.h"
#include "hud/ScannerMB.h"
#include "hud/Subtitles.h"
#include "hud/TimerMB.h"
#include "hud/TreatButtonMB.h"
#include "hud/TreatsPlateMB.h"
#include "hud/WalletMB.h"
#include "save/SaveLoad.h"

void GamePlayController::Setting::Describe(engine::FieldVisitor& f) {
    f.Field("MoveCurve", MoveCurve);
    f.Field("Reward", Reward);
    f.Field("Forfeit", Forfeit);
    f.Field("StartMoney", StartMoney);
    f.Field("StartScannerValue", StartScannerValue);
    f.Field("BullyMoney", BullyMoney);
    f.Field("SessionTime", SessionTime);
    f.Field("DaysSession", DaysSession);
    f.Field("StartTreats", StartTreats);
    f.Field("ChanceTreat", ChanceTreat);
    f.Field("MaxErrorTreat", MaxErrorTreat);
    f.Picture("CharacterSprite", CharacterSprite);
    f.Picture("GopniksSprite", GopniksSprite);
    f.Records("GopniksMonologues", GopniksMonologues);
    f.Records("CandyMonologues", CandyMonologues);
    f.Records("GuestMonologues", GuestMonologues);
    f.Clips("DefaultMonologue", DefaultMonologue);
    f.Field("MonologueDelay", MonologueDelay);
    f.Record("DefaultEnding", DefaultEnding);
}

void GamePlayController::Ref::Describe(engine::FieldVisitor& f) {
    f.Field("Window", Window);
    f.Field("GuestPref", GuestPref);
    f.Field("StartPoint", StartPoint);
    f.Field("EndPoint", EndPoint);
    f.Field("CenterPoint", CenterPoint);
    // Optional, because Awake makes a guest from GuestPref when the layout names none.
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
}

void GamePlayController::Awake() {
    if (!_refs.CurrentGuest && _refs.Window && !_refs.GuestPref.Empty()) {
        const engine::Weak<engine::SceneObject> made =
            engine::Engine::Get().Instantiate(_refs.GuestPref, *_refs.Window);
        if (engine::SceneObject* guest = made.Get()) {
            _refs.CurrentGuest = guest->GetComponent<GuestMB>();
        }
    }
    if (GuestMB* guest = _refs.CurrentGuest.Get(); guest != nullptr && _refs.StartPoint) {
        engine::Rect& rect = guest->Object().GetRect();
        // Takes over the x of StartPoint but keeps the guest's own height: with StartPoint at
        // (-900, 50) and the guest at y -120, it stands at (-900, -120).
        rect.SetWorldPosition(
            {_refs.StartPoint->GetRect().WorldPosition().x, rect.WorldPosition().y});
    }
    // Guests arrive in any order at later frames; each joins the list as it comes.
    for (const std::string& reference : _guestRefs) {
        GuestLibrary::LoadAsync(
            reference,
            [this, life = std::weak_ptr<bool>(Life())](GuestLibrary::Guest guest) {
                // The callback may outlive this component, so the life token is tested before
                // _cfgs is touched. An empty guest is left out. One that arrives after LoadData
                // has dealt the pool waits in _cfgs until the pool is refilled.
                if (const auto alive = life.lock(); alive && *alive && guest) {
                    _cfgs.push_back(std::move(guest));
                }
            },
            [](const std::string& clip) { return engine::Engine::Get().Audio().LoadClip(clip); });
    }
    if (_refs.Character && _refs.Character->View && !_settings.CharacterSprite.empty()) {
        _refs.Character->View->picture = _settings.CharacterSprite;
    }
}

void GamePlayController::Start() {
    LoadData();
    // The shop or the first night come with the night cycle. The player's two buttons:
    if (EntryPoint* root = EntryPoint::Instance()) {
        // No state is checked here, since TryStartMoveGuest drops clicks that come during a move
        // or outside play.
        OnClick(root->Refs.EntryButton.Get(), [this] { GoToParty(); });
        OnClick(root->Refs.EndButton.Get(), [this] { GoToExite(); });
    }
}

// Brings the scene to the state of the last save: night, treats, scanner, pool of guests and
// money. The pool is rebuilt from nothing, so a second call does not double it.
void GamePlayController::LoadData() {
    EntryPoint* root = EntryPoint::Instance();
    ::SaveLoad* store = root != nullptr ? root->SaveLoad() : nullptr;
    if (store == nullptr) {
        return;  // a scene without the services object: nothing is saved to read
    }
    // A fresh read of the last save, not the record in memory.
    const std::shared_ptr<Progress> stored = store->LoadProgress();
    const Session& session = stored->Session;
    _currentNight = session.CurrentNight;
    if (_refs.CalendarText) {
        // Nights count from 0 in the save and from 1 on the calendar: night 0 shows as 1.
        _refs.CalendarText->SetText(std::to_string(_currentNight + 1));
    }
    if (TreatsPlateMB* plate = root->Refs.TreatsPlate.Get()) {
        for (const auto& stack : plate->Buttons) {
            if (!stack) {
                continue;
            }
            // Saved treats are keyed by type name, so the stack's type is turned into text to find
            // its count.
            const std::string kind = TreatTypeName(stack->Type);
            const auto saved = std::find_if(session.Treats.begin(), session.Treats.end(),
                                            [&kind](const Treat& t) { return t.Type == kind; });
            if (saved == session.Treats.end()) {
                engine::Engine::Get().Logger().Write("no saved count of " + kind +
                                                     " treats; the stack keeps what it has");
                continue;
            }
            stack->Init(saved->Value);
        }
    }
    if (ScannerMB* scanner = root->Refs.Scanner.Get()) {
        scanner->SetValue(session.ScannerValue);
    }
    _poolCFG.clear();
    for (const auto& guest : _cfgs) {
        // Guests already judged in the saved session stay out: with A, B and C loaded and B among
        // the dropouts, the pool gets A and C.
        if (std::find(session.DropoutsGuest.begin(), session.DropoutsGuest.end(), guest->ID) ==
            session.DropoutsGuest.end()) {
            _poolCFG.push_back(guest);
        }
    }
    Tool::MixList(_poolCFG);
    // This flag is true once the tutorial is passed, and DrawTreatRequest asks for treats only
    // while it is true.
    _isTutorial = stored->Tutor.IsPassed;
    _statistics.StartMoney = session.Gold;
    if (WalletMB* wallet = root->Refs.Wallet.Get()) {
        wallet->SetTextToValue(session.Gold);
    }
}

// Prepares and sends in the next guest. It does nothing outside play or while _isBoy is set, so
// callers may request a guest without checking first.
void GamePlayController::TrySetNewGuest() {
    if (!_isPlay || _isBoy) {
        return;
    }
    // The broadcast goes out before the treats are cleared and _currentCFG changes, and also when
    // no guest turns out to be available.
    NewGuestAction.Invoke();
    _currentTreats.clear();
    // The old request must be cleared here, because DrawTreatRequest can return early without
    // touching the list, and the next guest would inherit it.
    _treatTypesToAssign.clear();
    if (GuestMB* guest = _refs.CurrentGuest.Get(); guest != nullptr && _refs.StartPoint) {
        engine::Rect& rect = guest->Object().GetRect();
        rect.SetWorldPosition(
            {_refs.StartPoint->GetRect().WorldPosition().x, rect.WorldPosition().y});
    }
    // The run never runs out of guests: an empty pool is every loaded guest again, in a new order.
    if (_poolCFG.empty()) {
        _poolCFG = _cfgs;
        // With every guest back in the pool, none counts as a dropout any more.
        _dropoutsGuests.clear();
        Tool::MixList(_poolCFG);
    }
    if (_poolCFG.empty()) {
        return;  // no guest has loaded yet
    }
    // The guest is read but stays in the pool; EndMoveAction removes it once it has been judged.
    SetInfo(_poolCFG.front());
    EntryPoint* root = EntryPoint::Instance();
    if (root != nullptr) {
        if (ScannerMB* scanner = root->Refs.Scanner.Get()) {
            scanner->Refresh();
        }
        if (TreatsPlateMB* plate = root->Refs.TreatsPlate.Get()) {
            for (const auto& stack : plate->Buttons) {
                if (stack) {
                    stack->Refresh();
                }
            }
        }
    }
    GoToCenter();
}

// Decides which treats the guest wants, if any. ChanceTreat is a percentage used twice: at 30,
// about 30 guests in 100 ask for something, and 30 percent of those, about 9 in 100, ask for both
// kinds.
void GamePlayController::DrawTreatRequest(const GuestCFG& guestCFG) {
    (void)guestCFG;  // the guided night's first guest asks for one candy: comes with the tutorial
    engine::Random& rng = engine::Engine::Get().Rng();
    if (!_isCanTreats || !_isTutorial || rng.Range(0.0f, 100.0f) >= _settings.ChanceTreat) {
        return;
    }
    const TreatType kinds[] = {TreatType::Candy, TreatType::Cake};
    const int count = rng.Range(0.0f, 100.0f) < _settings.ChanceTreat
                          ? rng.Range(2, static_cast<int>(std::size(kinds)) + 1)
                          : 1;
    // Each kind gets a random key; the kinds in the order of their keys, the first `count` kept.
    std::vector<std::pair<float, TreatType>> keyed;
    for (const TreatType kind : kinds) {
        keyed.emplace_back(rng.Range(0.0f, 1.0f), kind);
    }
    // With keys 0.8 for Candy and 0.3 for Cake, a count of 1 keeps Cake. Equal keys leave Candy
    // first, as the sort is stable.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    _treatTypesToAssign.clear();
    for (int i = 0; i < count; ++i) {
        _treatTypesToAssign.push_back(keyed[static_cast<std::size_t>(i)].second);
    }
}

// Makes the given guest the current one; a null guest leaves the previous one in place.
void GamePlayController::SetInfo(std::shared_ptr<const GuestCFG> guestCFG) {
    if (!guestCFG) {
        return;
    }
    // The request has to be drawn before the passports are filled, because both are given
    // _treatTypesToAssign.
    DrawTreatRequest(*guestCFG);
    if (EntryPoint* root = EntryPoint::Instance()) {
        if (PassportMB* large = root->Refs.PasportView.Get()) {
            large->SetCFG(guestCFG.get(), _treatTypesToAssign);
        }
        if (PassportButtonMB* small = root->Refs.PasportViewButton.Get()) {
            small->SetCFG(guestCFG.get(), _treatTypesToAssign);
        }
    }
    if (GuestMB* guest = _refs.CurrentGuest.Get(); guest != nullptr && guest->View) {
        guest->View->picture = guestCFG->ViewGuest;
    }
    // Moved last, since the lines above still read guestCFG, which is null after the move.
    _currentCFG = std::move(guestCFG);
}

// Fills both passports again from the current guest and the request already drawn. Nothing is
// drawn anew, so a change of language cannot change what the guest wants.
void GamePlayController::RefillPassports() {
    EntryPoint* root = EntryPoint::Instance();
    if (!_currentCFG || root == nullptr) {
        return;
    }
    if (PassportMB* large = root->Refs.PasportView.Get()) {
        large->SetCFG(_currentCFG.get(), _treatTypesToAssign);
    }
    if (PassportButtonMB* small = root->Refs.PasportViewButton.Get()) {
        small->SetCFG(_currentCFG.get(), _treatTypesToAssign);
    }
}

// Replaces the whole pool and calls its first guest at once; the overloads with an index only add
// to the pool and start nothing.
void GamePlayController::InsertGuests(const std::vector<std::shared_ptr<const GuestCFG>>& target) {
    _poolCFG = target;
    TrySetNewGuest();
}

void GamePlayController::InsertGuests(std::shared_ptr<const GuestCFG> target, std::int32_t index) {
    InsertGuests(std::vector<std::shared_ptr<const GuestCFG>>{std::move(target)}, index);
}

void GamePlayController::InsertGuests(const std::vector<std::shared_ptr<const GuestCFG>>& target,
                                      std::int32_t index) {
    // Never behind the last guest of the pool; into an empty pool at the front.
    const std::int32_t last = static_cast<std::int32_t>(_poolCFG.size()) - 1;
    // In a pool of 5, index 9 becomes 4, which puts the new guests just ahead of the last one. In
    // an empty pool `last` is -1 and the outer max lifts the result to 0.
    const std::int32_t at = index < 0 ? 0 : std::max(0, std::min(index, last));
    _poolCFG.insert(_poolCFG.begin() + at, target.begin(), target.end());
}

void GamePlayController::SetPositionGuest(engine::Vector2 point) {
    if (GuestMB* guest = _refs.CurrentGuest.Get()) {
        guest->Object().GetRect().SetWorldPosition(point);
    }
}

void GamePlayController::GoToCenter() {
    // The next guest is usually called from inside the arrival of the previous move, while _isMove
    // is still set. Without clearing it here, TryStartMoveGuest would drop the new move.
    _isMove = false;
    _isGuestInterferes = true;
    if (_refs.CenterPoint) {
        TryStartMoveGuest(_refs.CenterPoint->GetRect().WorldPosition(), [this] { CenterAction(); });
    }
}

void GamePlayController::GoToParty() {
    if (_refs.EndPoint) {
        TryStartMoveGuest(_refs.EndPoint->GetRect().WorldPosition(), [this] { PartyAction(); });
    }
}

// The way out is the way in: a guest sent away returns to StartPoint.
void GamePlayController::GoToExite() {
    if (_refs.StartPoint) {
        TryStartMoveGuest(_refs.StartPoint->GetRect().WorldPosition(), [this] { ExitAction(); });
    }
}

// Starts a jump to `target` and runs `arrived` at its end. One move runs at a time: _isMove blocks
// further requests until an arrival, or GoToCenter, clears it.
void GamePlayController::TryStartMoveGuest(engine::Vector2 target, std::function<void()> arrived) {
    GuestMB* guest = _refs.CurrentGuest.Get();
    if (_isMove || !_isPlay || _isBoy || guest == nullptr) {
        return;  // at the wrong time a request is simply dropped
    }
    std::function<void()> completed = [this, arrived = std::move(arrived)] {
        arrived();
        // The arrival step, after every move.
        if (EntryPoint* root = EntryPoint::Instance()) {
            if (PassportButtonMB* small = root->Refs.PasportViewButton.Get()) {
                small->Show();
            }
        }
        if (TimeIsUp()) {
            _isMove = false;
            TimeIsOver();
        }
    };
    Own(engine::Engine::Get().Tweens().JumpTo(guest->Object(), target, guest->JumpHeight,
                                              guest->ValueJumps, guest->Duration))
        .SetEase(_settings.MoveCurve)
        .OnComplete(completed);
    _memoreGuestCallback = completed;
    _memoreGuestDirection = target;
    _isMove = true;
    // A moving guest cannot be examined: the small passport fades, the large one closes and the
    // subtitles are reset.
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
}

void GamePlayController::CenterAction() {
    // From here the player's buttons work, as their moves are refused while _isMove is set.
    _isMove = false;
    const EntryPoint* root = EntryPoint::Instance();
    ::Subtitles* subtitles = root != nullptr ? root->Refs.Subtitles.Get() : nullptr;
    if (subtitles != nullptr && _currentCFG) {
        subtitles->SetText(GuestLine());
    }
}

// The guest's line in the current language, or in English where that is missing; empty without a
// current guest.
std::string GamePlayController::GuestLine() const {
    return _currentCFG != nullptr
               ? Tool::CheckedLanguageOrDefault(
                     _currentCFG->Monologues, Initer::CurrentLanguageOrEnglish(), Language::English)
               : std::string();
}

void GamePlayController::PartyAction() {
    // The verdict must come before EndMoveAction, which calls the next guest and with it clears
    // the treats this verdict compares.
    CheckedGuest(true);
    EndMoveAction();
}

void GamePlayController::ExitAction() {
    // Judged first for the same reason as in PartyAction.
    CheckedGuest(false);
    EndMoveAction();
}

void GamePlayController::EndMoveAction() {
    if (_currentCFG) {
        // The guest is searched for and not simply taken from the front, because InsertGuests may
        // have put others ahead of it or replaced the pool.
        const auto found = std::find(_poolCFG.begin(), _poolCFG.end(), _currentCFG);
        if (found != _poolCFG.end()) {
            _poolCFG.erase(found);
        }
        _dropoutsGuests.push_back(_currentCFG->ID);
    }
    _isGuestInterferes = false;
    if (TimeIsUp()) {
        // Ending play before the call below makes TrySetNewGuest return at once, so no guest comes
        // in after time is up.
        _isPlay = false;
    }
    TrySetNewGuest();
}

float GamePlayController::TimeRemaining() const {
    const EntryPoint* root = EntryPoint::Instance();
    const TimerMB* timer = root != nullptr ? root->Refs.Timer.Get() : nullptr;
    return timer != nullptr ? timer->TimeRemaining() : 0.0f;
}

// Without a timer this is false, although TimeRemaining then gives 0: a scene without a timer has
// no end of time.
bool GamePlayController::TimeIsUp() const {
    const EntryPoint* root = EntryPoint::Instance();
    return root != nullptr && root->Refs.Timer && root->Refs.Timer->TimeRemaining() <= 0.0f;
}

// Notes a treat given to the current guest. Repeats are harmless to the verdict, since
// CheckedGuest asks only whether each wanted kind is present.
void GamePlayController::SetTreat(TreatType treat) {
    _currentTreats.push_back(treat);
    _statistics.EatenTreats += 1;
}

// Takes the forfeit and announces the mistake; the broadcast goes out even when there is no wallet
// to charge.
void GamePlayController::WrongInvoke() {
    if (EntryPoint* root = EntryPoint::Instance()) {
        if (WalletMB* wallet = root->Refs.Wallet.Get()) {
            wallet->ChangeTextToValue(wallet->Value() - _settings.Forfeit);
        }
    }
    WrongAction.Invoke();
}

// The counterpart of WrongInvoke, used both for a true guest let in and for a false one sent away.
void GamePlayController::TruthInvoke() {
    if (EntryPoint* root = EntryPoint::Instance()) {
        if (WalletMB* wallet = root->Refs.Wallet.Get()) {
            wallet->ChangeTextToValue(wallet->Value() + _settings.Reward);
        }
    }
    TruthAction.Invoke();
}

// `reproached` is the caller's own flag, set here by reference, so that a missed treat and a true
// guest turned away are tracked separately.
void GamePlayController::WrongCase(bool& reproached,
                                   const std::vector<CharacterCFG::Monologue>& lines) {
    _memoreGuestCallback = nullptr;
    if (_refs.CenterPoint) {
        _memoreGuestDirection = _refs.CenterPoint->GetRect().WorldPosition();
    }
    if (_refs.StartPoint) {
        SetPositionGuest(_refs.StartPoint->GetRect().WorldPosition());
    }
    // The first mistake of its kind with at least 5 s left takes the character's branch and sets
    // the flag. A repeat, or a first mistake at 3 s, calls the next guest instead; at 0 s neither
    // branch runs.
    if (!reproached && TimeRemaining() >= 5.0f) {
        StartCharacterFromParty(_settings.CharacterSprite, lines, nullptr,
                                [this] { TrySetNewGuest(); });
        reproached = true;
    } else if (TimeRemaining() > 0.0f) {
        TrySetNewGuest();
    }
}

// Judges the current guest by where it went. A true guest let in or a false one sent away earns
// the reward, a true one sent away costs the forfeit, and a false one let in ends the game without
// touching the wallet.
void GamePlayController::CheckedGuest(bool isParty) {
    if (!_currentCFG) {
        return;
    }
    // WrongCase can call in another guest and replace _currentCFG, so this reference should not be
    // read after that call.
    const GuestCFG& guest = *_currentCFG;
    // Treats matter only for a true guest let in; a false one goes on to the game over below
    // whatever it was given.
    if (isParty && !_treatTypesToAssign.empty() && guest.IsTrue) {
        // Finds the first wanted kind that was not given: with Candy and Cake wanted and Candy
        // given, that is Cake. Two missing kinds still cost a single forfeit.
        const auto missing = std::find_if(
            _treatTypesToAssign.begin(), _treatTypesToAssign.end(), [this](TreatType wanted) {
                return std::find(_currentTreats.begin(), _currentTreats.end(), wanted) ==
                       _currentTreats.end();
            });
        if (missing != _treatTypesToAssign.end()) {
            // Copied before WrongCase, which can reach TrySetNewGuest; that clears
            // _treatTypesToAssign and leaves `missing` pointing at nothing valid.
            const TreatType treat = *missing;
            WrongCase(_isWrongTreatCharacter, _settings.CandyMonologues);
            _statistics.UneatenTreats += 1;
            WrongInvoke();
            const EntryPoint* root = EntryPoint::Instance();
            const TreatsPlateMB* plate = root != nullptr ? root->Refs.TreatsPlate.Get() : nullptr;
            const TreatButtonMB* stack = plate != nullptr ? plate->Stack(treat) : nullptr;
            if (stack != nullptr && stack->Value() > 0) {
                return;  // the player had one to give
            }
            // Only misses the player could not help, with no such treat left, are counted here.
            // With MaxErrorTreat at 2, the second one stops further requests.
            _currentErrorTreat += 1;
            if (_currentErrorTreat >= _settings.MaxErrorTreat) {
                _isCanTreats = false;
            }
            return;
        }
    }
    if (guest.IsTrue && isParty) {
        TruthInvoke();
        _statistics.InvitedGuests += 1;
    } else if (guest.IsTrue) {
        WrongCase(_isWrongGuestCharacter, _settings.GuestMonologues);
        WrongInvoke();
        _statistics.BanishedGuests += 1;
    } else if (isParty) {
        GameOver(false);
    } else {
        TruthInvoke();
        _statistics.BanishedEnemies += 1;
    }
}

void GamePlayController::GameOver(bool /*isGopnik*/) {
    // With play stopped, the EndMoveAction that follows this verdict brings in no new guest.
    _isPlay = false;
    _isGameOver = true;
    // The continue is offered once a night, with more than 10 s left; the panels that show the
    // ending and offer it are still to be built.
    if (!_isResetGameover && TimeRemaining() > 10.0f) {
        _isResetGameover = true;
    }
}

void GamePlayController::ResetGameOver() {
    _isGameOver = false;
    // Play must be on again before the next line, or TrySetNewGuest would return without calling
    // anyone.
    _isPlay = true;
    TrySetNewGuest();
}

void GamePlayController::StartCharacterFromParty(const std::string&,
                                                 const std::vector<CharacterCFG::Monologue>&,
                                                 std::function<void()>, std::function<void()>) {}
void GamePlayController::StartCharacterFromExit(const std::string&,
                                                const std::vector<CharacterCFG::Monologue>&,
                                                std::function<void()>, std::function<void()>) {}
void GamePlayController::StartMonologue() {}
void GamePlayController::NextMonologue() {}
void GamePlayController::NextDay() {}
void GamePlayController::RestartDay() {}
void GamePlayController::Restart() {}
void GamePlayController::EndTutor() {}
void GamePlayController::TimeIsOver() {}
