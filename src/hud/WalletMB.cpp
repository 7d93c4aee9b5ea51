/*
 * Changes the run's money at once and lets the label catch up by counting. `Add` and `Take` work
 * out the new sum, pass it to `ChangeTextToValue`, then tell the difference through `Note`. The
 * count starts from the number `Shown` reads back out of the label's text.
 */
#include "hud/WalletMB.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/RunRules.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"

void WalletMB::Describe(engine::FieldVisitor& fields) {
    fields.Field("Text", Text);
    fields.Field("Notes", Notes, engine::Need::Optional);
    fields.Field("Duration", Duration);
}

void WalletMB::Add(std::int32_t value, std::string_view reason) {
    const std::int32_t before = _run->Money;
    _run->Money = RunRules::Sum(_run->Money, value);
    ChangeTextToValue(_run->Money);
    // The note tells what the money really gained, not `value`: at 2147483640, adding 100 stops at
    // 2147483647 and the note says 7.
    Note(RunRules::Sum(_run->Money, -std::int64_t{before}), reason);
}

void WalletMB::Take(std::int32_t value, std::string_view reason) {
    const std::int32_t before = _run->Money;
    // Widened before the minus sign, as the lowest 32-bit number has no 32-bit negative.
    _run->Money = RunRules::Sum(_run->Money, -std::int64_t{value});
    ChangeTextToValue(_run->Money);
    Note(RunRules::Sum(_run->Money, -std::int64_t{before}), reason);
}

void WalletMB::Note(std::int32_t amount, std::string_view reason) {
    if (Notes) {
        Notes->Show(amount, reason);
    }
}

std::int32_t WalletMB::Shown() const {
    if (!Text) {
        return _run->Money;
    }
    const std::string& shown = Text->Text();
    char* end = nullptr;
    // `strtoll` leaves `errno` alone on success, so an older error has to be cleared first.
    errno = 0;
    const long long parsed = std::strtoll(shown.c_str(), &end, 10);
    // Text such as "12 x" or a number beyond 32 bits is refused as a whole, never cut short.
    const bool whole = !shown.empty() && errno == 0 && end == shown.c_str() + shown.size() &&
                       parsed >= std::numeric_limits<std::int32_t>::min() &&
                       parsed <= std::numeric_limits<std::int32_t>::max();
    return whole ? static_cast<std::int32_t>(parsed) : _run->Money;
}

void WalletMB::ChangeTextToValue(std::int32_t value) {
    engine::TweenRegistry& tweens = GetEngine().Tweens();
    tweens.KillTarget(this);
    // An interrupted count goes on from the number on screen.
    const std::int32_t from = Shown();
    tweens.CountTo(
        from, value, Duration,
        [this](int shown) {
            if (Text) {
                Text->SetText(std::to_string(shown));
            }
        },
        this);
    _run->Money = value;
}

void WalletMB::SetTextToValue(std::int32_t value) {
    _run->Money = value;
    if (Text) {
        Text->SetText(std::to_string(value));
    }
}
