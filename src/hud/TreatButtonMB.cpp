/*
 * Runs one stack of treats: its count, the pictures that stand for it, and the ways to eat, buy or
 * earn one. The count belongs to the run, and `_treats` holds weak references to the pictures
 * drawn, at most MaxShown. Methods therefore change the count first and then let AddTreat draw up
 * to it. A treat eaten locks the button until the night's next guest brings a Refresh, and a treat
 * bought or earned is written into the saved session.
 */
#include "hud/TreatButtonMB.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdController.h"
#include "core/Night.h"
#include "core/RunRules.h"
#include "engine/Engine.h"
#include "engine/io/Json.h"
#include "engine/scene/FieldVisitor.h"
#include "hud/TreatMB.h"
#include "hud/TreatsPlateMB.h"
#include "hud/WalletMB.h"
#include "room/EntryPoint.h"
#include "save/SaveLoad.h"
#include "save/Session.h"

namespace {

// The kind of a stack as written in a layout: "Candy" or "Cake", or its number.
class TreatTypeField final : public engine::ValueSlot {
  public:
    // Holds a reference to the stack's own field, so Read changes that field directly and the slot
    // must not outlive the stack.
    explicit TreatTypeField(TreatType& type) : _type(type) {}

    // Accepts a known name or a whole number from 0 up to, but not including, TreatTypeCount.
    // Anything else, such as -1 or 1.5, is reported as a problem and leaves the kind as it was.
    void Read(const engine::FieldSource& source) override {
        const engine::Json& value = source.value;
        std::optional<TreatType> kind;
        if (value.is_string()) {
            kind = TreatTypeFromName(value.get<std::string>());
        } else if (value.is_number_integer() && value.get<long long>() >= 0 &&
                   value.get<long long>() < TreatTypeCount) {
            kind = static_cast<TreatType>(value.get<long long>());
        }
        if (kind) {
            _type = *kind;
        } else {
            source.problems.push_back(source.where + ": unknown treat " + engine::DumpJson(value));
        }
    }
    // Writes the name even when the layout gave a number.
    engine::Json Write() const override { return TreatTypeName(_type); }

  private:
    TreatType& _type;
};

}  // namespace

void TreatButtonMB::Describe(engine::FieldVisitor& fields) {
    TreatTypeField type(Type);
    fields.Field("Type", type, engine::Need::Required);
    fields.Field("Button", Button);
    fields.Field("BuyButton", BuyButton);
    fields.Field("AdvertisementButton", AdvertisementButton);
    fields.Field("Pref", Pref);
    fields.Field("ViewRect", ViewRect);
    fields.Field("ViewGroup", ViewGroup);
    fields.Operation("InitAdvertisementButton", [this] { InitAdvertisementButton(); });
    fields.Operation("Refresh", [this] { Refresh(); });
    fields.Operation("TryEat", [this] { TryEat(); });
    fields.Operation("BuyTreat", [this] { BuyTreat(); });
    fields.Operation("AdvertisementBuyTreat", [this] { AdvertisementBuyTreat(); });
}

void TreatButtonMB::DescribeState(engine::Json& state) const {
    state["value"] = Value();
}

void TreatButtonMB::Awake() {
    OnClick(Button.Get(), [this] { TryEat(); });
    OnClick(BuyButton.Get(), [this] { BuyTreat(); });
    OnClick(AdvertisementButton.Get(), [this] { AdvertisementBuyTreat(); });
}

// Reads the price from the prefab's JSON, so no treat has to be created to learn it. The first
// TreatMB component with a whole-number Price decides; without one, or without a component list,
// DefaultPrice stands.
std::int32_t TreatButtonMB::Price() const {
    std::int32_t price = TreatMB::DefaultPrice;
    const engine::Json* node = Pref.Node();
    if (node == nullptr || !node->contains("components") || !(*node)["components"].is_array()) {
        return price;
    }
    for (const engine::Json& component : (*node)["components"]) {
        if (component.is_object() && component.value("type", "") == "TreatMB" &&
            component.contains("Price") && component["Price"].is_number_integer()) {
            // The content check has made sure that it fits 32 bits.
            price = component["Price"].get<std::int32_t>();
            break;
        }
    }
    return price;
}

// Limits the count to 0 through MaxTreatCount and rebuilds the pictures from nothing. The count is
// set before AddTreat, which draws as many as it finds there.
void TreatButtonMB::Init(int value) {
    Stock() = std::clamp<std::int32_t>(value, 0, Session::MaxTreatCount);
    for (const engine::Weak<engine::SceneObject>& picture : _treats) {
        // A weak reference may be empty, when its picture has already gone.
        if (picture) {
            picture->Destroy();
        }
    }
    // The list must be empty here, or AddTreat would count the destroyed pictures as drawn.
    _treats.clear();
    AddTreat();
    if (ViewGroup) {
        ViewGroup->SetEnabled(true);
    }
    // Hidden even for an empty stack; InitAdvertisementButton is the call that shows it when the
    // count is zero.
    ShowAdvertisementButton(false);
}

void TreatButtonMB::InitAdvertisementButton() {
    ShowAdvertisementButton(Value() <= 0);
}

void TreatButtonMB::Follow(Night& night) {
    _night = &night;
    ShowRun(night.Run());
    Listen(night.NightAction, [this](Night::News news) {
        if (news == Night::News::GuestAtDoor) {
            Refresh();
        }
    });
}

// Lifts the lock that TryEat sets, and leaves count and pictures alone.
void TreatButtonMB::Refresh() {
    if (Button) {
        Button->interactable = true;
    }
}

void TreatButtonMB::TryEat() {
    if (Value() <= 0) {
        return;
    }
    if (ViewGroup) {
        // Stays off until AddTreat runs again, which may be at the end of this method or at a
        // later purchase.
        ViewGroup->SetEnabled(false);
    }
    // The count drops before the checks below, which compare the new count with the pictures left.
    RunRules::TakeTreat(*_run, Type);
    if (Night* night = _night.Get()) {
        night->SetTreat(Type);
    }
    if (!_treats.empty()) {
        const engine::Weak<engine::SceneObject> last = _treats.back();
        // Taken off the list before it is eaten, so a picture still busy with Eat no longer counts
        // as part of the stack.
        _treats.pop_back();
        if (last) {
            if (TreatMB* treat = last->GetComponent<TreatMB>()) {
                treat->Eat();
            } else {
                // A picture without a TreatMB cannot be eaten, so it is simply removed.
                last->Destroy();
            }
        }
    }
    // A stack fuller than it draws stays drawn full.
    if (static_cast<int>(_treats.size()) < std::min(Value(), MaxShown)) {
        // Were MaxShown 3, eating one of 5 would leave 4 held and 2 drawn, and a third picture is
        // added. Eating one of 3 leaves 2 held and 2 drawn, and nothing is added.
        AddTreat();
    }
    if (Button) {
        // One treat per guest: the button rests until Refresh.
        Button->interactable = false;
    }
    ShowAdvertisementButton(Value() <= 0);
}

void TreatButtonMB::BuyTreat() {
    EntryPoint* root = EntryPoint::Instance();
    if (root == nullptr) {
        return;
    }
    if (Value() >= Session::MaxTreatCount) {
        return;  // full: nothing to buy, nothing paid
    }
    // Count, picture and saved session change together inside the callback, in this order: the
    // picture and the saved value both depend on the new count.
    root->Buy(Price(), [this] {
        RunRules::AddTreat(*_run, Type);
        AddTreat();
        UpdateSavedTreats();
    });
}

void TreatButtonMB::AdvertisementBuyTreat() {
    GetEngine().Logger().Write("Реклама за награду");
    if (AdController* ads = AdController::OfServices()) {
        // The ad service outlives the scene: a reward that comes after this stack is gone is lost.
        ads->ShowRewarded(WhileAlive([this] { OnBuyRewarded(); }));
    }
}

// Follows the same steps as a purchase, without a price, and then takes the offer away.
void TreatButtonMB::OnBuyRewarded() {
    RunRules::AddTreat(*_run, Type);
    AddTreat();
    UpdateSavedTreats();
    ShowAdvertisementButton(false);
}

// Draws the missing pictures up to the count or MaxShown, whichever is smaller. It can add
// several, as after Init, or none when the stack is already drawn full, so calling it twice does
// no harm.
void TreatButtonMB::AddTreat() {
    if (ViewGroup) {
        ViewGroup->SetEnabled(true);
    }
    // Without a ViewRect the pictures hang on the stack's own object.
    engine::SceneObject& parent = ViewRect ? *ViewRect : Object();
    while (static_cast<int>(_treats.size()) < std::min(Value(), MaxShown)) {
        _treats.push_back(GetEngine().Instantiate(Pref, parent));
    }
}

// Updates the lines of the other stacks on the plate as well as this one, so treats eaten since
// the last update are carried into the saved session too. Does nothing when there is no entry
// point or no progress.
void TreatButtonMB::UpdateSavedTreats() const {
    const EntryPoint* root = EntryPoint::Instance();
    if (root == nullptr || !root->Progress()) {
        return;
    }
    const TreatsPlateMB* plate = root->Refs.TreatsPlate.Get();
    // Taken by reference, because the new value is written into the saved line itself.
    for (Treat& entry : root->Progress()->Session.Treats) {
        const std::optional<TreatType> kind = TreatTypeFromName(entry.Type);
        // A line whose type name is not known keeps its value.
        if (!kind) {
            continue;
        }
        // Without a plate this stack is the only one known; a line without a stack stays as it is.
        const TreatButtonMB* stack = plate != nullptr ? plate->Stack(*kind)
                                     : *kind == Type  ? this
                                                      : nullptr;
        if (stack != nullptr) {
            entry.Value = stack->Value();
        }
    }
}

void TreatButtonMB::ShowAdvertisementButton(bool shown) {
    if (AdvertisementButton) {
        AdvertisementButton->Object().SetActive(shown);
    }
}
