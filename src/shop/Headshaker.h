#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "shop/CustomItem.h"
#include "shop/HeadShakerCFG.h"

// The bobblehead slot: a decoration slot whose entries also carry a body picture, and whose head
// shakes when the head or the body is tapped, then turns back upright.
class Headshaker : public CustomItem {
  public:
    engine::Ref<engine::Button> HeadButton;
    engine::Ref<engine::Button> BodyButton;
    engine::Ref<engine::SceneObject> Head;  // the rect that shakes
    engine::Ref<engine::ImageView> BodyImage;

    // Binds the slot to its key and its catalogue with bodies; the shop calls it in place of the
    // plain one.
    void Init(const std::string& id, const std::vector<HeadShakerCFG>& items);
    using CustomItem::Init;

    void Describe(engine::FieldVisitor& fields) override;

  protected:
    // Listens to both buttons.
    void Start() override;
    void OnDestroy() override;
    void SetViewSprite(std::int32_t index) override;

  private:
    void StartShake();

    float shakeDuration = 1.0f;
    float shakeStrength = 45.0f;
    int vibrato = 25;
    float random = 90.0f;
    float _resetTime = 0.5f;
    std::vector<HeadShakerCFG> _bodySprites;
};
