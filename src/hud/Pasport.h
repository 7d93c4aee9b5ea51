#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Weak.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"
#include "localization/Translation.h"
#include "save/TreatType.h"

class GuestCFG;
class Night;

// What both passports share: the data of the guest at the door (portrait, title, name, purpose,
// place and the wanted treats) in the current language, and the fade of the whole passport.
class Pasport : public engine::Component {
  public:
    // The passport's scene references and the duration of its fades.
    class Ref {
      public:
        engine::Ref<engine::ImageView> View;  // optional: without it only the treat marks show
        engine::Ref<engine::ImageView> Lable;
        engine::Ref<engine::TextLabel> Title;
        engine::Ref<engine::TextLabel> Name;
        engine::Ref<engine::TextLabel> Purpose;
        engine::Ref<engine::TextLabel> Place;
        engine::Ref<engine::FadeGroup> ViewGroup;
        float InvisibleDuration = 0.5f;
        engine::Ref<engine::SceneObject> Candy;
        engine::Ref<engine::SceneObject> Cake;

        void Describe(engine::FieldVisitor& fields);
    };

    Ref Refs;

    // Fills the passport with `guestCFG` and the treats it wants (none, one or both kinds, in any
    // order); nothing changes without a guest. Each caption and its text are one space apart (the
    // captions are authored without a space after them).
    void SetCFG(const GuestCFG* guestCFG, const std::vector<TreatType>& treatTypes);
    // Shows the guest of `night` from now on: filled for each guest at the door, and again in
    // the language the player picks (with the same treats: a language change must not change
    // what the guest wants).
    void Follow(Night& night);
    // Fades the whole passport out, or in, over `Refs.InvisibleDuration`.
    void Fade();
    void Show();
    // Hides the passport at once, a fade under way stopped: for a night that ends, when no tween
    // may be left to finish the fade.
    void PutAway();

    void Describe(engine::FieldVisitor& fields) override;

  private:
    void FadeGroupTo(float alpha);
    // Fills the passport for the followed night's guest, when there is one.
    void Refill();

    std::vector<Translation> _nameStrings;
    std::vector<Translation> _purposeStrings;
    std::vector<Translation> _placeStrings;
    engine::Weak<Night> _night;
};
