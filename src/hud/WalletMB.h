#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"

// The money during a night: a value that may go negative, shown as a number that counts to each
// new total. It saves nothing itself.
class WalletMB : public engine::Component {
  public:
    engine::Ref<engine::TextLabel> Text;
    float Duration = 0.5f;

    std::int32_t Value() const { return _current; }
    void Add(std::int32_t value);
    void Take(std::int32_t value);
    // Sets the money and counts the shown number to it, from the number on screen.
    void ChangeTextToValue(std::int32_t value);
    // Sets the money and shows it at once.
    void SetTextToValue(std::int32_t value);

    void Describe(engine::FieldVisitor& fields) override;

  private:
    // The number on screen; the money itself when the text is not a whole number.
    std::int32_t Shown() const;

    std::int32_t _current = 0;
};
