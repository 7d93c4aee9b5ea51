#include "engine/platform/FrameDriver.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/platform/FramePresenter.h"

namespace engine {

namespace {

// The list's signature with the surface's: FNV-1a over the numbers in turn.
std::uint64_t Look(std::uint64_t list, const FrameSurface& surface) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint64_t value :
         {list, static_cast<std::uint64_t>(surface.width),
          static_cast<std::uint64_t>(surface.height), surface.pictures}) {
        for (int shift = 0; shift < 64; shift += 8) {
            hash ^= (value >> shift) & 0xFFu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

}  // namespace

FrameDriver::FrameDriver(Engine& engine, FramePresenter& presenter)
    : _engine(engine), _presenter(presenter) {}

void FrameDriver::Begin(double now) {
    _last = now;
}

bool FrameDriver::Frame(double now) {
    const double since = _last ? now - *_last : 0.0;
    _last = now;
    _engine.Frame(static_cast<float>(std::clamp(since, 0.0, static_cast<double>(MaxDelta))));
    return Draw();
}

bool FrameDriver::Draw(bool force) {
    // A frame that built a scene has spent its time on that: the new scene's first picture, drawn
    // whole, comes in a later frame, so that the two never add up in one frame.
    const void* scene = _engine.Scenes().Active();
    if (scene != _sceneDrawn && _anyShown && !force) {
        _sceneDrawn = scene;
        _held = 0;
        return false;
    }
    _sceneDrawn = scene;
    const bool whole = force || _invalid || !_anyShown;
    _list.Collect(_engine.Scenes().DrawOrder(), _engine.Pointer().Held());
    const std::uint64_t signature = Look(_list.Signature(), _presenter.Surface());
    if (!whole && signature == _shown) {
        return false;
    }
    // Nor does making the pictures and texts a frame shows for the first time: a new scene's are
    // made a share in each frame while the picture on screen stays, and it is shown in the frame
    // that finds them all made; other items within a scene that took a while to make (a panel
    // opening) are shown in the next frame.
    if (_held >= 0 && !force) {
        if (_presenter.MakeReady(_list, ReadySeconds) > 0.0 && ++_held < MostHeldFrames) {
            return false;
        }
    } else if (!force && _anyShown && _list.Items().size() != _shownItems &&
               _heldInScene < MostHeldInScene &&
               _presenter.MakeReady(_list, ReadySeconds) > InSceneSeconds) {
        ++_heldInScene;
        return false;
    }
    _held = -1;
    _heldInScene = 0;
    _shownItems = _list.Items().size();
    _presenter.Present(_list, whole);
    _invalid = false;
    _shown = signature;
    _anyShown = true;
    ++_presented;
    if (_then && _presenter.Complete() && _reached && _reached()) {
        std::function<void()> then = std::move(_then);
        _then = nullptr;
        then();
    }
    return true;
}

void FrameDriver::Focus(bool focused) {
    if (focused == _focused) {
        return;
    }
    _focused = focused;
    _engine.Enter();
    _engine.focusChanged.Invoke(focused);
}

void FrameDriver::Key(std::string_view name) {
    _engine.Keys().Press(name);
}

void FrameDriver::Press(Contact contact, Vector2 point) {
    if (_pointer && *_pointer != contact) {
        return;
    }
    _pointer = contact;
    _engine.Pointer().Press(point);
}

void FrameDriver::Release(Contact contact, Vector2 point) {
    if (!_pointer || *_pointer != contact) {
        return;
    }
    _pointer.reset();
    _engine.Pointer().Release(point);
}

void FrameDriver::WhenShown(std::function<bool()> reached, std::function<void()> then) {
    _reached = std::move(reached);
    _then = std::move(then);
}

}  // namespace engine
