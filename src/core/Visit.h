#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "core/CharacterCFG.h"
#include "engine/ui/Vector.h"

// One visiting character's call at the door, from its walk in to its walk back: its lines, how
// far it is through them and what runs when they end and when it is back. Every visit is a new
// object, so nothing of one visit carries into the next, and dropping it drops its callbacks.
class Visit {
  public:
    enum class Stage { WalkingIn, Speaking, WalkingBack };

    Visit(std::vector<CharacterCFG::Monologue> lines, engine::Vector2 entry,
          std::function<void()> endOfLines, std::function<void()> endOfMove);
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

    Stage CurrentStage() const { return _stage; }
    // Walking in or speaking: no guest comes or moves meanwhile.
    bool IsOnStage() const { return _stage != Stage::WalkingBack; }
    // Where the character came from and walks back to.
    engine::Vector2 Entry() const { return _entry; }

    // The line shown now; none before the first line and once the lines have ended.
    const CharacterCFG::Monologue* Shown() const;
    bool HasNext() const { return _next < _lines.size(); }
    // Shows the next line from now on and returns it; none when every line has been shown.
    const CharacterCFG::Monologue* Advance();
    // The last line was shown whole by a tap: it stays until the next tap.
    void HoldLastLine() { _held = true; }
    bool IsHeld() const { return _held; }
    // The lines are over and the character walks back; returns the end-of-lines callback the
    // first time only.
    std::function<void()> EndLines();
    // The character is back; returns the end-of-move callback the first time only.
    std::function<void()> TakeEndOfMove();

  private:
    std::vector<CharacterCFG::Monologue> _lines;
    std::size_t _next = 0;  // the index of the line after the one shown
    bool _held = false;
    Stage _stage = Stage::WalkingIn;
    engine::Vector2 _entry;
    std::function<void()> _endOfLines;
    std::function<void()> _endOfMove;
};
