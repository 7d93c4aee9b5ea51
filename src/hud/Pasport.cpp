/*
 * Fills a passport card from a guest's data and fades the card as a whole. Follow binds it to a
 * night: news of a guest at the door, or a change of language, leads to Refill, which reads the
 * guest and the treat request from the night afresh and passes both to SetCFG. Fades run as tweens
 * on the view group, while PutAway sets its alpha directly.
 */
#include "hud/Pasport.h"

#include <algorithm>
#include <string>

#include "core/GuestCFG.h"
#include "core/Night.h"
#include "core/Tool.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "localization/CurrentLanguage.h"
#include "localization/TranslationsField.h"

namespace {

std::string Lookup(const std::vector<Translation>& translations) {
    return Tool::CheckedLanguageOrDefault(translations, CurrentLanguage::OrEnglish(),
                                          Language::English);
}

void SetText(const engine::Ref<engine::TextLabel>& label, std::string text) {
    if (label) {
        label->SetText(std::move(text));
    }
}

}  // namespace

void Pasport::Ref::Describe(engine::FieldVisitor& fields) {
    fields.Field("View", View, engine::Need::Optional);
    fields.Field("Lable", Lable);
    fields.Field("Title", Title, engine::Need::Optional);
    fields.Field("Name", Name, engine::Need::Optional);
    fields.Field("Purpose", Purpose, engine::Need::Optional);
    fields.Field("Place", Place, engine::Need::Optional);
    fields.Field("ViewGroup", ViewGroup);
    fields.Field("InvisibleDuration", InvisibleDuration);
    fields.Field("Candy", Candy);
    fields.Field("Cake", Cake);
}

void Pasport::Describe(engine::FieldVisitor& fields) {
    fields.Record("Refs", Refs, engine::Need::Required);
    TranslationsField names(_nameStrings);
    fields.Field("_nameStrings", names);
    TranslationsField purposes(_purposeStrings);
    fields.Field("_purposeStrings", purposes);
    TranslationsField places(_placeStrings);
    fields.Field("_placeStrings", places);
    fields.Operation("Fade", [this] { Fade(); });
    fields.Operation("Show", [this] { Show(); });
}

// The treat marks come first, since they are wanted even on a card without a portrait view. With
// only Cake in the list, Lable and Cake are switched on and Candy off; an empty list switches off
// all three.
void Pasport::SetCFG(const GuestCFG* guestCFG, const std::vector<TreatType>& treatTypes) {
    if (guestCFG == nullptr) {
        return;
    }
    const auto wants = [&](TreatType type) {
        return std::find(treatTypes.begin(), treatTypes.end(), type) != treatTypes.end();
    };
    if (Refs.Lable) {
        Refs.Lable->Object().SetActive(!treatTypes.empty());
    }
    if (Refs.Candy) {
        Refs.Candy->SetActive(wants(TreatType::Candy));
    }
    if (Refs.Cake) {
        Refs.Cake->SetActive(wants(TreatType::Cake));
    }
    // The texts depend on the portrait view too: without it, bound labels keep what they showed
    // before.
    if (!Refs.View) {
        return;
    }
    Refs.View->picture = guestCFG->View;
    SetText(Refs.Title, Lookup(guestCFG->Titles));
    // A caption "Name:" and a guest's name "Ann" give "Name: Ann". The title above has no caption.
    SetText(Refs.Name, Lookup(_nameStrings) + " " + Lookup(guestCFG->Names));
    SetText(Refs.Purpose, Lookup(_purposeStrings) + " " + Lookup(guestCFG->Purposes));
    SetText(Refs.Place, Lookup(_placeStrings) + " " + Lookup(guestCFG->Places));
}

void Pasport::FadeGroupTo(float alpha) {
    if (Refs.ViewGroup) {
        Own(GetEngine().Tweens().FadeTo(*Refs.ViewGroup, alpha, Refs.InvisibleDuration));
    }
}

void Pasport::Fade() {
    FadeGroupTo(0.0f);
}

void Pasport::Show() {
    FadeGroupTo(1.0f);
}

void Pasport::PutAway() {
    if (engine::FadeGroup* group = Refs.ViewGroup.Get()) {
        // The kill must come before the alpha is set, or a running fade would write its own alpha
        // over the zero.
        GetEngine().Tweens().KillTarget(group);
        group->alpha = 0.0f;
    }
}

// Nothing is filled here: the card waits for the next guest or language change.
void Pasport::Follow(Night& night) {
    _night = &night;
    Listen(night.NightAction, [this](Night::News news) {
        if (news == Night::News::GuestAtDoor) {
            Refill();
        }
    });
    if (CurrentLanguage* language = CurrentLanguage::Instance()) {
        // The new language is not taken from the argument, because Lookup asks CurrentLanguage
        // itself during the fill.
        Listen(language->Changed, [this](Language) { Refill(); });
    }
}

void Pasport::Refill() {
    const Night* night = _night.Get();
    // Between guests there is nobody to show, so a language change then leaves the card as it was
    // until the next guest.
    if (night != nullptr && night->CurrentGuest()) {
        SetCFG(night->CurrentGuest().get(), night->TreatRequest());
    }
}
