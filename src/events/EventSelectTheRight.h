#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GuestCFG.h"
#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/EasingCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

// The pick-the-right-guest event: while it is shown, its pick button pays an award for a guest
// of one of its kinds at the door, once per guest, and its own guest is put into the queue a few
// places ahead so that one worth picking soon comes.
class EventSelectTheRight : public engine::Component {
  public:
    std::vector<GuestCFG::Types> Types;  // the kinds for which a pick is right
    engine::Ref<engine::Button> Button;
    std::int32_t Award = 0;     // money for a right pick
    std::int32_t MinIndex = 1;  // the lowest queue position of the event's guest
    std::int32_t MaxIndex = 5;  // the bound of its position, excluded
    bool IsOne = false;         // the first right pick finishes the event
    float MoveDuration = 1.5f;  // the award's flight to the guest
    engine::EasingCurve MoveCurve;
    engine::Ref<engine::SceneObject> AwardView;  // hidden except during a flight
    engine::Ref<engine::ImageView> Image;        // shown while the event can still be won

    // The event's guest once its file has been read; null before then, or when it cannot be.
    const std::shared_ptr<const GuestCFG>& EventGuest() const { return _guestCFG; }
    bool IsFinished() const { return _isFinished; }

    void Describe(engine::FieldVisitor& f) override;
    // The queue positions must leave room for a draw, and some kind must make a pick right.
    void CheckAuthored(std::vector<std::string>& problems) const override;
    // For the scripted dump: whether the pick is ready, whether the event is finished and shows
    // its picture, and its guest's ID once read.
    void DescribeState(engine::Json& state) const override;

  protected:
    // Listens to the pick button and starts reading the event's guest.
    void Awake() override;
    // Shown: ready at each new guest, its guest put into the queue, its picture shown.
    void OnEnable() override;
    // Hidden: no longer told of new guests; the award's flight is over.
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void GuestCheck();
    void SetEnabledButton();
    void InsertEventGuest();
    // Kills the award's flight, hides it and puts it back where this component stands.
    void ResetAward();

    std::string _guestRef;  // the event guest's file
    std::shared_ptr<const GuestCFG> _guestCFG;
    bool _isFinished = false;
    // Shown before the guest's file was read: the guest joins the queue when it arrives.
    bool _insertPending = false;
    engine::Connection _newGuest;
};
