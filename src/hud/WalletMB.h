#pragma once

#include <cstdint>
#include <string_view>

#include "core/Run.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "hud/MoneyNotes.h"

// The run's money, shown as a number that counts to each new total, each change with a short
// note of its reason beside it; the money itself (which may go negative, and stays at either end
// of 32 bits) is the run's record. It saves nothing itself.
class WalletMB : public engine::Component {
  public:
    engine::Ref<engine::TextLabel> Text;
    engine::Ref<MoneyNotes> Notes;  // optional: where the changes are told
    float Duration = 0.5f;

    // Shows `run` from now on; until then a run of its own.
    void ShowRun(Run& run) { _run = &run; }
    Run& ShownRun() { return *_run; }
    std::int32_t Value() const { return _run->Money; }
    // The money changes by `value` for `reason` (one of MoneyNotes::Reasons), told by a note.
    void Add(std::int32_t value, std::string_view reason);
    void Take(std::int32_t value, std::string_view reason);
    // Tells a change already made to the money (by the run's rules).
    void Note(std::int32_t amount, std::string_view reason);
    // Sets the money and counts the shown number to it, from the number on screen.
    void ChangeTextToValue(std::int32_t value);
    // Sets the money and shows it at once.
    void SetTextToValue(std::int32_t value);

    void Describe(engine::FieldVisitor& fields) override;
    // The widest sums it shows: a debt of four digits and a fortune of five.
    void TextsToFit(std::vector<engine::ShownText>& texts) const override {
        texts.push_back({Text.Get(), "", "-9999"});
        texts.push_back({Text.Get(), "", "99999"});
    }

  private:
    // The number on screen; the money itself when the text is not a whole number.
    std::int32_t Shown() const;

    Run _own;
    Run* _run = &_own;
};
