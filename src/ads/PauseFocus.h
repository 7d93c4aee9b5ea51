#pragma once

#include <functional>

#include "engine/scene/Component.h"

// Stops the game's clock and sound while the application is out of focus or an advertisement
// has taken the screen, and brings them back once neither holds. Leaving the window in a running
// night (or the shop) opens its pause menu, which then waits for the player's return.
class PauseFocus : public engine::Component {
  public:
    void Construct() {}
    // The application's focus: lost (Pause) and regained (Resume).
    void Pause();
    void Resume();
    // An advertisement takes the screen and the focus from the game (true) or gives them back.
    void SetAdvertisementShown(bool shown);
    bool IsPaused() const { return _isPaused; }
    void Describe(engine::FieldVisitor& fields) override;

    // The focus hold of the services object, or null without a live one.
    static PauseFocus* OfServices();
    // How `OfServices` finds it while `services` lives (asked at each lookup).
    static void ShareFrom(engine::Component& services, std::function<PauseFocus*()> find);

  protected:
    void Awake() override;

  private:
    void Apply();
    // The gameplay scene's pause menu, shown unless a panel has frozen the night already.
    void ShowPauseMenu() const;

    bool _isAway = false;           // the application has no focus
    bool _isAdvertisement = false;  // an advertisement covers the game
    bool _isPaused = false;
};
