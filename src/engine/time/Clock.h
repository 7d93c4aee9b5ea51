#pragma once

namespace engine {

// The only source of time: scaled time for the game, unscaled time for what runs while frozen.
class Clock {
  public:
    // Starts a frame that lasted unscaledDelta seconds of real (or scripted) time.
    void Advance(float unscaledDelta) {
        _unscaledDelta = unscaledDelta < 0.0f ? 0.0f : unscaledDelta;
        _delta = _unscaledDelta * TimeScale();
        _time += _delta;
        _unscaledTime += _unscaledDelta;
        ++_frame;
    }

    float DeltaTime() const { return _delta; }
    float UnscaledDeltaTime() const { return _unscaledDelta; }
    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    long long Frame() const { return _frame; }

    // The scale of game time: the one set last, and 0 while the application is away.
    float TimeScale() const { return _away ? 0.0f : _timeScale; }
    // The scale last set, whether or not the game is away.
    float ChosenTimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    // Away (out of focus) game time stands still whatever scale is set meanwhile; back, the scale
    // set last holds, so that a panel closing while away does not leave the game frozen.
    void SetAway(bool away) { _away = away; }

  private:
    float _timeScale = 1.0f;
    bool _away = false;
    float _delta = 0.0f;
    float _unscaledDelta = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    long long _frame = 0;
};

}  // namespace engine
