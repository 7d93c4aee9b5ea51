#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"
#include "save/Shop.h"
#include "shop/Item.h"

// A decoration slot of the room: shows one entry of its catalogue, lets the player browse the
// catalogue while the shop is open and buy an entry not yet owned (with money, or for a rewarded
// advertisement when its price is 0). Entry 0 is always owned; browsing onto an owned entry makes
// it the room's decoration and saves that choice at once, any other entry is only a preview.
// An entry the money does not reach keeps its price on a dimmed buy button. Its state lives in
// its record of the saved shop, found by its key `ID`.
class CustomItem : public engine::Component {
  public:
    std::string ID;
    std::vector<Item> Sprites;
    engine::Ref<engine::ImageView> View;      // the current entry in the room
    engine::Ref<engine::ImageView> GoldView;  // the buy button's money or advertisement icon
    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::Button> PreviousButton;
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::TextLabel> BuyText;    // the price, or the buy text of an advertisement
    engine::Ref<engine::SceneObject> Caption;  // the slot's name, shown with its arrows (optional)

    // Binds the slot to its key and catalogue and shows its saved choice; called once, by the
    // shop when it is created. A saved shop without a record for the key gets a fresh one,
    // written with the next save.
    void Init(const std::string& id, const std::vector<Item>& sprites);
    // Returns to the saved choice.
    void Init();
    std::int32_t CurrentIndex() const { return _currentIndex; }
    // Whether the shown entry was bought (never so for entry 0, which is owned without purchase).
    bool CheckCurrentIitemPurchased() const;
    // Shows the slot's name and arrows, and the buy button on an entry neither 0 nor owned; the
    // price and the icon stay as they are.
    void ShowButtons();
    void HideButtons();
    void NextView();
    void PreviousView();
    // The slot's record in the saved shop, or null without a scene root or progress.
    Shop::Item* Record() const;

    void Describe(engine::FieldVisitor& fields) override;
    void DescribeState(engine::Json& state) const override;

  protected:
    virtual void SetViewSprite(std::int32_t index);

    std::int32_t _currentIndex = 0;

  private:
    // The stored choice when the catalogue has it, else entry 0.
    std::int32_t SavedIndex() const;
    bool InCatalogue(std::int32_t index) const;
    bool Owned(std::int32_t index) const;
    void SetView(std::int32_t index);
    void Buy();
    void OnBuyRewarded();
    // The shown entry joins the slot's and the record's purchases, each only once.
    void AddPurchase();
    void ShowBuyButton(bool shown);
    static void SaveProgress();

    std::vector<std::int32_t> _purchasedIndices;
    bool _subscribed = false;
};
