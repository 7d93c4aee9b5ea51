#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

// Money for an advertisement; freezes the night while it is shown.
class AddMoneyPanel : public engine::Component {
  public:
    engine::Ref<engine::Button> AddMoneyButton;  // watch an advertisement for the money
    std::int32_t Reward = 25;

    // Asks for a rewarded advertisement; the money comes only once it has been watched.
    void ShowAdvertisement();

    void Describe(engine::FieldVisitor& fields) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The panel closes, the money is added and the offer is gone until the next night.
    void GiveReward();
};
