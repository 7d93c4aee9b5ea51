/*
 * Keeps one volume per kind in memory and mirrors it as text in the preference store. The
 * constructor reads the texts once; Set writes through at once.
 */
#include "audio/SoundVolumes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/io/PreferenceStore.h"

namespace {

std::optional<float> Parse(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // Empty text needs its own test, since its end pointer would match. "0.5x" is refused for its
    // tail and "1e99" for overflowing to infinity, while "1.7" passes and is clamped to 1.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

SoundVolumes::SoundVolumes(engine::PreferenceStore* store) : _store(store) {
    if (_store == nullptr) {
        return;
    }
    for (const Kind kind : Kinds) {
        if (const auto text = _store->Read(Key(kind))) {
            _values[Index(kind)] = Parse(*text).value_or(1.0f);
        }
    }
}

bool SoundVolumes::Set(Kind kind, float value) {
    const float clamped = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f;
    // The value counts for this run even if saving fails or there is no store.
    _values[Index(kind)] = clamped;
    if (_store == nullptr) {
        return false;
    }
    char text[16];
    // Two decimals are stored: 0.123 plays as 0.123 now and is read back as 0.12.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(clamped));
    _store->Write(Key(kind), text);
    return _store->Flush();
}

const char* SoundVolumes::Key(Kind kind) {
    switch (kind) {
        case Kind::Music:
            return "MusicVolume";
        case Kind::Voice:
            return "VoiceVolume";
        case Kind::Effects:
            return "EffectsVolume";
    }
    return "";
}

std::optional<SoundVolumes::Kind> SoundVolumes::FromName(const std::string& name) {
    if (name == "Music") {
        return Kind::Music;
    }
    if (name == "Voice") {
        return Kind::Voice;
    }
    if (name == "Effects") {
        return Kind::Effects;
    }
    return std::nullopt;
}
