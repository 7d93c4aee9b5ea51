/*
 * Ties a button to one language, which the layout gives as a code or a number. A press only calls
 * `Set` on the current language; the frame and the hiding follow from the `Changed` broadcast, so
 * they also react to changes made elsewhere. `Start` applies the present language once by hand.
 */
#include "localization/LocalizationButton.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "localization/CurrentLanguage.h"
#include "localization/LanguageCodes.h"

namespace {

// A language as layouts write it: a code ("en", "pt-BR") or its number (10).
class LanguageField final : public engine::ValueSlot {
  public:
    explicit LanguageField(Language& language) : _language(language) {}

    void Read(const engine::FieldSource& source) override {
        const engine::Json& value = source.value;
        std::optional<Language> language;
        if (value.is_string()) {
            const Language code = LanguageCodes::FromCode(value.get<std::string>());
            if (code != Language::Unknown) {
                language = code;
            }
        } else if (value.is_number_integer()) {
            language = LanguageCodes::FromNumber(value.get<long long>());
        }
        // A value that is refused leaves the language as it was and adds one problem line.
        if (language) {
            _language = *language;
        } else {
            source.problems.push_back(source.where + ": unknown language " +
                                      engine::DumpJson(value));
        }
    }
    // Writes the code even when a number was read: 10 comes back as "en".
    engine::Json Write() const override { return LanguageCodes::ToCode(_language); }

  private:
    Language& _language;
};

}  // namespace

void LocalizationButton::Describe(engine::FieldVisitor& fields) {
    // The slot refers to `_language`, so an accepted value lands in the member itself.
    LanguageField language(_language);
    fields.Field("_language", language, engine::Need::Required);
    fields.Field("_languageButton", _languageButton);
    fields.Field("_frame", _frame);
    fields.Field("_isCanClosed", _isCanClosed);
    fields.Operation("ChangeLanguage", [this] { ChangeLanguage(); });
}

void LocalizationButton::Start() {
    CurrentLanguage* current = CurrentLanguage::Instance();
    // Hooked up before the null check, as `ChangeLanguage` looks the current language up anew at
    // each press.
    OnClick(_languageButton.Get(), [this] { ChangeLanguage(); });
    if (current == nullptr) {
        return;
    }
    Listen(current->Changed, [this](Language language) { SetFrameVisible(language); });
    if (_isCanClosed) {
        Listen(current->Changed, [this](Language language) { TrySetVisible(language); });
        // The listeners hear later changes only, so the language already set must be applied here.
        TrySetVisible(current->Get());
    }
    SetFrameVisible(current->Get());
}

void LocalizationButton::ChangeLanguage() {
    if (CurrentLanguage* current = CurrentLanguage::Instance()) {
        current->Set(_language);
    }
}

void LocalizationButton::SetFrameVisible(Language language) {
    if (_frame) {
        _frame->SetEnabled(language == _language);
    }
}

void LocalizationButton::TrySetVisible(Language language) {
    // Takes in the whole object: a German button goes when German is chosen and returns when
    // French is.
    Object().SetActive(language != _language);
}
