/*
 * Plays the part of an ad network inside the engine. In Play mode Show builds an overlay from a
 * JSON template and waits for its `finished` callback; the other modes, and requests that cannot
 * be shown, go through Later, which posts the outcome to the engine's completions. The parsed
 * layout, the holder object and the banners are made on first need and kept.
 */
#include "ads/SimulatedAds.h"

#include "ads/AdOverlay.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

// Names match exactly, case included; for an unknown one the boot falls back to Play.
std::optional<SimulatedAds::Mode> SimulatedAds::ModeFromName(std::string_view name) {
    if (name == "play") {
        return Mode::Play;
    }
    if (name == "complete") {
        return Mode::Complete;
    }
    if (name == "close") {
        return Mode::Close;
    }
    if (name == "fail") {
        return Mode::Fail;
    }
    return std::nullopt;
}

SimulatedAds::SimulatedAds(engine::Engine& engine, Mode mode) : _engine(engine), _mode(mode) {}

SimulatedAds::~SimulatedAds() {
    // The holder is kept across scene loads, so it has to be destroyed here along with what hangs
    // under it.
    if (engine::SceneObject* holder = _holder.Get()) {
        holder->Destroy();
    }
}

engine::SceneObject* SimulatedAds::Holder() {
    if (!_holder) {
        // A root of the objects kept across loads, drawn after (above) every scene.
        engine::SceneObject& holder = _engine.Scenes().Persistent().CreateObject("Advertising");
        holder.GetRect().size = engine::Rect::CanvasSize;
        _holder = &holder;
    }
    return _holder.Get();
}

engine::SceneObject* SimulatedAds::Build(const char* templateName) {
    engine::Engine& e = _engine;
    // Only a successful parse is kept; after a failure the next request reads the file and logs
    // again.
    if (!_layout) {
        auto parsed = engine::ParseJson(e.Content().ReadText(LayoutFile).value_or(""));
        if (!parsed) {
            e.Logger().Write(std::string(LayoutFile) + ": cannot be read; no advertisement shows");
            return nullptr;
        }
        _layout = std::make_shared<const engine::Json>(std::move(*parsed));
    }
    const auto list = _layout->find("templates");
    if (list == _layout->end() || !list->is_array()) {
        return nullptr;
    }
    for (const engine::Json& node : *list) {
        if (node.is_object() && node.value("name", engine::Json()) == templateName) {
            return e
                .Instantiate(engine::Template(LayoutFile, templateName, _layout, &node), *Holder())
                .Get();
        }
    }
    return nullptr;
}

engine::AdBanner* SimulatedAds::Banner(int sizeCode) {
    // One banner per size code, owned by the map: asking again for a code returns the same object.
    auto& banner = _banners[sizeCode];
    if (!banner) {
        banner = std::make_unique<SimulatedBanner>([this] { return Build("Banner"); });
    }
    return banner.get();
}

void SimulatedAds::Show(int type) {
    if (_mode != Mode::Play) {
        // Complete passes (true, false), Close (false, false) and Fail (false, true), so a
        // rewarded request in Close mode raises only RewardedClosed.
        Later(type, _mode == Mode::Complete, _mode == Mode::Fail);
        return;
    }
    // A weak reference, so it empties by itself once the overlay's object is gone.
    if (_showing) {
        Later(type, false, true);  // one advertisement at a time
        return;
    }
    engine::SceneObject* shown = Build("Advertisement");
    AdOverlay* overlay = shown != nullptr ? shown->GetComponent<AdOverlay>() : nullptr;
    if (overlay == nullptr) {
        Later(type, false, true);
        return;
    }
    _showing = shown;
    // The overlay can outlive this provider, so `alive` is checked before `this` is used.
    overlay->finished = [this, alive = std::weak_ptr<bool>(_alive), type](bool watched) {
        if (alive.lock()) {
            Finished(type, watched);
        }
    };
}

void SimulatedAds::Later(int type, bool watched, bool failed) {
    _engine.Completions().Post([this, alive = std::weak_ptr<bool>(_alive), type, watched, failed] {
        if (!alive.lock()) {
            return;
        }
        if (!failed) {
            Finished(type, watched);
        } else if (type == Rewarded) {
            RewardedFailed.Invoke("no advertisement to show");
        } else {
            InterstitialFailed.Invoke("no advertisement to show");
        }
    });
}

void SimulatedAds::Finished(int type, bool watched) {
    // An interstitial that ends, watched or not, raises no event.
    if (type != Rewarded) {
        return;
    }
    if (watched) {
        RewardedCompleted.Invoke();
    }
    RewardedClosed.Invoke();
}
