#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "localization/Language.h"
#include "localization/Translation.h"

// Shows a text label in the current language and re-shows it whenever the language changes.
class LocalizationText : public engine::Component {
  public:
    LocalizationText();

    engine::Ref<engine::TextLabel> _text;
    std::vector<Translation> _translations;

    void Describe(engine::FieldVisitor& fields) override;
    // Each translation, tagged with its language's code.
    void TextsToFit(std::vector<engine::ShownText>& texts) const override;

    // Shows the entry for `language` (the new current language on a language change).
    void Translate(Language language);
    // Replaces the list; what the label shows stays until the next language change.
    void SetTranslations(std::vector<Translation> translations);
    // Replaces the list and shows it in the device's language.
    void SetLocalization(std::vector<Translation> translations);

  protected:
    void Start() override;

  private:
    // The first entry for `language` when the list has one for the current language, else the
    // first English entry; null when the list has neither.
    const Translation* Choose(Language language) const;
};
