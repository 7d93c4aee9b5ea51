#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CharacterCFG.h"
#include "core/Visit.h"
#include "engine/ui/Vector.h"

class GamePlayController;
class Subtitles;

// The visiting characters at the door: a character walks up from the party or from the start
// point, speaks its lines and walks back while the guest steps aside and returns. It owns the
// visit under way and its callbacks; ending it from outside drops them.
class VisitStage {
  public:
    explicit VisitStage(GamePlayController& door);
    VisitStage(const VisitStage&) = delete;
    VisitStage& operator=(const VisitStage&) = delete;

    // Either callback may be empty; a visit that takes over from another starts afresh and the
    // other's callbacks never run.
    void StartCharacterFromParty(const std::string& sprite,
                                 const std::vector<CharacterCFG::Monologue>& monologues,
                                 std::function<void()> endMonologue, std::function<void()> endMove);
    void StartCharacterFromExit(const std::string& sprite,
                                const std::vector<CharacterCFG::Monologue>& monologues,
                                std::function<void()> endMonologue, std::function<void()> endMove);
    // Shows the next line, or ends the lines when none is left.
    void StartMonologue();
    // Advances the lines: shows a line being typed whole, or goes on to the next.
    void NextMonologue();
    // Ends the visit under way at once: the character leaves the stage, no callback runs.
    void EndVisit();
    // Shows the line on stage again in the language now current.
    void RefillSubtitles(::Subtitles& subtitles);
    // A character walking to the door or standing there.
    bool IsOnStage() const { return _visit != nullptr && _visit->IsOnStage(); }

  private:
    void StartCharacter(const std::string& sprite, engine::Vector2 entry,
                        const std::vector<CharacterCFG::Monologue>& monologues,
                        std::function<void()> endMonologue, std::function<void()> endMove);
    void CharacterGoCenter();
    void CharacterCenterAction();
    // The end of the lines: the character walks back and the end-of-lines callback runs.
    void EndOfLines();
    void CharacterGoToBack();
    // The character is back where it came from: the guest resumes its move.
    void CharacterBack();
    // A callback of the visit under way: it runs only while that visit is the current one.
    std::function<void()> ForThisVisit(void (VisitStage::*step)());
    static std::string LineText(const CharacterCFG::Monologue& line);

    GamePlayController& _door;
    // The call under way, from its walk in to its return; none between.
    std::shared_ptr<Visit> _visit;
};
