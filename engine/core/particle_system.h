#pragma once
// A burst effect: Play starts it, it shows for its duration.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class ParticleSystem : public Behaviour {
public:
    float duration = 0.5f;
    Color color{1, 0.6f, 0.1f, 1};
    float size = 1;  // scale of the burst: how far its sparks fly and how big they are
    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const;
    double startedAt() const { return startedAt_; }
    int playCount() const { return plays_; }

private:
    bool playing_ = false;
    double startedAt_ = 0;
    int plays_ = 0;
};

}  // namespace eng
