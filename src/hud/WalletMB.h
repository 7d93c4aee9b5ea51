#pragma once

#include <cstdint>

#include "core/Run.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"

// The run's money, shown as a number that counts to each new total; the money itself (which may
// go negative, and stays at either end of 32 bits) is the run's record. It saves nothing itself.
class WalletMB : public engine::Component {
  public:
    engine::Ref<engine::TextLabel> Text;
    float Duration = 0.5f;

    // Shows `run` from now on; until then a run of its own.
    void ShowRun(Run& run) { _run = &run; }
    Run& ShownRun() { return *_run; }
    std::int32_t Value() const { return _run->Money; }
    void Add(std::int32_t value);
    void Take(std::int32_t value);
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
