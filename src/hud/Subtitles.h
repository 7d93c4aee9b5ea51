#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Weak.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"

class Night;

// The line of the guest at the door or of a visiting character: typed out letter by letter on a
// half-transparent background, or put up whole, and optionally calling back after the session's
// pause between lines.
class Subtitles : public engine::Component {
  public:
    // Pauses between lines as `night` is set to.
    void Follow(Night& night);
    engine::Ref<engine::TextLabel> Text;
    float Duration = 2.5f;  // to type a whole line, whatever its length
    engine::Ref<engine::ImageView> BG;
    engine::Sequence sequence;

    bool IsFinished() const { return _isFinished; }
    void SetText(const std::string& targetText);
    // Types the line, waits the session's pause between lines, then calls `action`.
    void SetText(const std::string& targetText, std::function<void()> action);
    // Puts the whole line up at once; `action`, when given, comes after the pause.
    void Set(const std::string& targetText, std::function<void()> action);
    // Clears the line and hides the background.
    void Refresh();

    void Describe(engine::FieldVisitor& fields) override;

  protected:
    void Awake() override;

  private:
    engine::Weak<Night> _night;
    // Steps 1 to 4 of both typing forms; the typing tween, which marks the line finished.
    engine::Tween StartTyping(const std::string& targetText);
    void StopTyping();
    void SetBackground(float alpha);
    float MonologueDelay() const;

    bool _isFinished = true;
    engine::RoutineHandle _delayRoutine;
};
