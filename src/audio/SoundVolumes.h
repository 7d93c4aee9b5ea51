#pragma once

#include <array>
#include <optional>
#include <string>

namespace engine {
class PreferenceStore;
}

// The player's own music, voice and effects volumes, kept in the preference store under keys of
// their own. The sound switch still mutes everything; these scale what plays while it is on.
class SoundVolumes {
  public:
    enum class Kind { Music, Voice, Effects };
    static constexpr std::array<Kind, 3> Kinds{Kind::Music, Kind::Voice, Kind::Effects};

    // Reads the kept volumes; a missing or unreadable value is full volume.
    explicit SoundVolumes(engine::PreferenceStore* store);

    float Get(Kind kind) const { return _values[Index(kind)]; }
    // Clamps to 0..1 and keeps the value at once; false when the store refused it.
    bool Set(Kind kind, float value);

    static const char* Key(Kind kind);
    // "Music", "Voice" or "Effects" as authored; none for another word.
    static std::optional<Kind> FromName(const std::string& name);

  private:
    static std::size_t Index(Kind kind) { return static_cast<std::size_t>(kind); }

    engine::PreferenceStore* _store;
    std::array<float, 3> _values{1.0f, 1.0f, 1.0f};
};
