#pragma once

namespace engine {

// Audio clips, players and the global pause. (Skeleton: players and backends come next.)
class AudioSystem {
public:
    void SetPaused(bool paused) { _paused = paused; }
    bool Paused() const { return _paused; }

private:
    bool _paused = false;
};

}  // namespace engine
