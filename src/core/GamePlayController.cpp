#include "core/GamePlayController.h"

#include <algorithm>

#include "core/EntryPoint.h"
#include "core/GuestLibrary.h"
#include "core/Tool.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "hud/ScannerMB.h"
#include "hud/TreatButtonMB.h"
#include "hud/TreatsPlateMB.h"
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
    f.Field("CurrentGuest", CurrentGuest, engine::Need::Optional);
    f.Field("Character", Character);
    f.Field("BullyTexts", BullyTexts);
    f.Field("CalendarText", CalendarText);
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
        rect.SetWorldPosition(
            {_refs.StartPoint->GetRect().WorldPosition().x, rect.WorldPosition().y});
    }
    // Guests arrive in any order at later frames; each joins the list as it comes.
    for (const std::string& reference : _guestRefs) {
        GuestLibrary::LoadAsync(
            reference,
            [this, life = std::weak_ptr<bool>(Life())](GuestLibrary::Guest guest) {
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
}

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
        _refs.CalendarText->SetText(std::to_string(_currentNight + 1));
    }
    if (TreatsPlateMB* plate = root->Refs.TreatsPlate.Get()) {
        for (const auto& stack : plate->Buttons) {
            if (!stack) {
                continue;
            }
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
        if (std::find(session.DropoutsGuest.begin(), session.DropoutsGuest.end(), guest->ID) ==
            session.DropoutsGuest.end()) {
            _poolCFG.push_back(guest);
        }
    }
    Tool::MixList(_poolCFG);
    _isTutorial = stored->Tutor.IsPassed;
    _statistics.StartMoney = session.Gold;
    if (WalletMB* wallet = root->Refs.Wallet.Get()) {
        wallet->SetTextToValue(session.Gold);
    }
}
