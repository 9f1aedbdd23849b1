/*
 * Tracks playback by the world's time alone: Play stores a start time, and the queries measure
 * from it.
 */
#include "engine/scene/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace eng {

void ParticleSystem::Play() {
    playing_ = true;
    startedAt_ = World::Current().time();
    ++plays_;
}

bool ParticleSystem::isPlaying() const {
    return playing_ && (loop || World::Current().time() - startedAt_ < duration);
}

float ParticleSystem::Life(double t) const {
    if (duration <= 0) return 1;
    const double life = (t - startedAt_) / duration;
    // With duration 0.5, 1.2 seconds after the start gives 2.4: 0.4 when looping, otherwise
    // clamped to 1.
    if (loop) return static_cast<float>(life - std::floor(life));
    return static_cast<float>(std::clamp(life, 0.0, 1.0));
}

}  // namespace eng
