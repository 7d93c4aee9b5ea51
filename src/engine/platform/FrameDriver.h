#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/ui/DrawList.h"
#include "engine/ui/Vector.h"

namespace engine {

class Engine;
class FramePresenter;

// The frame loop's rules, the same for every platform that shows frames: the time a frame is given,
// no drawing of a frame that would show the picture already on screen, each focus change passed on
// once, and one pointer. The platform feeds it the time, its input and its focus, and supplies the
// presenting (a FramePresenter) and the pacing.
class FrameDriver {
  public:
    // The longest frame the game is given: after a stall (a dragged window, a hidden tab) play
    // goes on by one step instead of jumping.
    static constexpr float MaxDelta = 0.1f;
    // What a frame shows and the output has not made yet is made before it is presented, this
    // long in each frame: a new scene's first picture is shown once a frame finds nothing left to
    // make, or after MostHeldFrames whatever is left; within a scene, a frame that shows other
    // items and spent more than InSceneSeconds making them is shown in the next frame instead (at
    // most MostHeldInScene frames later).
    static constexpr double ReadySeconds = 0.006;
    static constexpr int MostHeldFrames = 8;
    static constexpr double InSceneSeconds = 0.002;
    static constexpr int MostHeldInScene = 2;

    // A mouse button or a finger, as the platform numbers its fingers.
    struct Contact {
        bool finger = false;
        std::int64_t id = 0;

        static Contact Mouse() { return {false, 0}; }
        static Contact Finger(std::int64_t id) { return {true, id}; }
        bool operator==(const Contact&) const = default;
    };

    // `engine` and `presenter` must outlive the driver.
    FrameDriver(Engine& engine, FramePresenter& presenter);

    // Where the frames' time starts, in seconds of the platform's steady clock; without it the
    // first frame is given no time.
    void Begin(double now);
    // One frame at `now` (seconds of the same clock): the engine's frame of the time since the
    // last one (never below 0, at most MaxDelta), then Draw. True when it presented.
    bool Frame(double now);
    // Draws and presents the engine's state unless it would show the same picture as the frame on
    // screen; `force`, or an Invalidate since, presents it whole anyway. True when it presented.
    bool Draw(bool force = false);
    // The picture on screen is gone or damaged (a resized canvas, lost window pixels): the next
    // frame presents it whole.
    void Invalidate() { _invalid = true; }

    // The platform's focus, as often as it hears of it: the engine hears each change once.
    void Focus(bool focused);
    bool Focused() const { return _focused; }

    // A contact going down or up at a point of the design canvas. The first contact down is the
    // pointer until it lifts; what any other contact does meanwhile is ignored.
    void Press(Contact contact, Vector2 point);
    // A key pressed on the keyboard, by the engine's name for it (KeyInput::Names).
    void Key(std::string_view name);
    void Release(Contact contact, Vector2 point);

    // Runs `then` once, after the first presented frame that shows all its pictures and for which
    // `reached` holds.
    void WhenShown(std::function<bool()> reached, std::function<void()> then);

    // Frames presented so far.
    long long Presented() const { return _presented; }

  private:
    Engine& _engine;
    FramePresenter& _presenter;
    DrawList _list;
    std::optional<double> _last;
    std::uint64_t _shown = 0;  // signature of the picture on screen
    bool _anyShown = false;
    const void* _sceneDrawn = nullptr;  // the active scene of the last frame drawn
    int _held = -1;        // frames a new scene's first picture has been made ready over; -1: shown
    int _heldInScene = 0;  // frames within a scene held in a row while their items were made
    std::size_t _shownItems = 0;  // the items of the list on screen
    bool _invalid = false;
    long long _presented = 0;
    bool _focused = true;
    std::optional<Contact> _pointer;
    std::function<bool()> _reached;
    std::function<void()> _then;
};

}  // namespace engine
