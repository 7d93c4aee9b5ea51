/*
 * Steps a visit through its lines and hands each callback out once, leaving the caller to run it.
 */
#include "core/Visit.h"

#include <utility>

Visit::Visit(std::vector<CharacterCFG::Monologue> lines, engine::Vector2 entry,
             std::function<void()> endOfLines, std::function<void()> endOfMove)
    : _lines(std::move(lines)),
      _entry(entry),
      _endOfLines(std::move(endOfLines)),
      _endOfMove(std::move(endOfMove)) {}

const CharacterCFG::Monologue* Visit::Shown() const {
    return _stage == Stage::Speaking && _next > 0 ? &_lines[_next - 1] : nullptr;
}

const CharacterCFG::Monologue* Visit::Advance() {
    if (_stage == Stage::WalkingBack || !HasNext()) {
        // After the last line this returns null but stays in Speaking, so Shown keeps giving that
        // line until EndLines.
        return nullptr;
    }
    _stage = Stage::Speaking;
    _next += 1;
    return &_lines[_next - 1];
}

std::function<void()> Visit::EndLines() {
    _stage = Stage::WalkingBack;
    // The exchange empties the member, so a repeated call gets an empty function.
    return std::exchange(_endOfLines, nullptr);
}

std::function<void()> Visit::TakeEndOfMove() {
    return std::exchange(_endOfMove, nullptr);
}
