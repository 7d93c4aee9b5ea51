#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "localization/Language.h"

// Makes its language current when pressed and marks itself with a frame while it is; unless told
// otherwise it hides itself while its language is current.
class LocalizationButton : public engine::Component {
  public:
    Language _language = Language::English;
    engine::Ref<engine::Button> _languageButton;
    engine::Ref<engine::ImageView> _frame;
    bool _isCanClosed = true;

    void Describe(engine::FieldVisitor& fields) override;

    // Makes this button's language the current one.
    void ChangeLanguage();
    // The frame shows only while `language` is this button's.
    void SetFrameVisible(Language language);
    // The button shows only while `language` is not this button's.
    void TrySetVisible(Language language);

  protected:
    void Start() override;
};
