/*
 * Reads and writes the access settings as short texts in the preference store, with no copy kept
 * here. Setters go through Keep, which writes and flushes before it tells the listeners, so a
 * listener that asks again gets the new value. Without an engine at work nothing is stored and the
 * getters give their defaults.
 */
#include "save/Access.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Engine.h"

namespace {

engine::PreferenceStore* Store() {
    engine::Engine* engine = engine::Engine::AtWork();
    return engine != nullptr ? &engine->Preferences() : nullptr;
}

void Keep(const char* key, std::string value) {
    if (engine::PreferenceStore* store = Store()) {
        store->Write(key, std::move(value));
        store->Flush();
    }
    Access::Changed().Invoke();
}

}  // namespace

std::int32_t Access::TextSize() {
    const engine::PreferenceStore* store = Store();
    const std::optional<std::string> kept =
        store != nullptr ? store->Read(TextSizeKey) : std::nullopt;
    for (const std::int32_t size : TextSizes) {
        // The text must match exactly: "125" gives 125, while "130" or "0125" falls through to
        // 100.
        if (kept && *kept == std::to_string(size)) {
            return size;
        }
    }
    return TextSizes.front();
}

std::int32_t Access::NextTextSize() {
    // TextSize returns a listed size, so the search finds it: 125 moves on to 150, and 150 wraps
    // to 100.
    const auto at = std::find(TextSizes.begin(), TextSizes.end(), TextSize());
    const std::int32_t next = at + 1 == TextSizes.end() ? TextSizes.front() : *(at + 1);
    SetTextSize(next);
    return next;
}

void Access::SetTextSize(std::int32_t percent) {
    Keep(TextSizeKey, std::to_string(percent));
}

bool Access::ReducedMotion() {
    const engine::PreferenceStore* store = Store();
    const std::optional<std::string> kept =
        store != nullptr ? store->Read(ReducedMotionKey) : std::nullopt;
    return kept && *kept == "1";
}

void Access::SetReducedMotion(bool reduced) {
    Keep(ReducedMotionKey, reduced ? "1" : "0");
}

engine::Broadcast<>& Access::Changed() {
    static engine::Broadcast<> changed;
    return changed;
}
