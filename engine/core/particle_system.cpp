/*
 * Judges playback on demand from the engine's clock; playing_ stays set after duration has run
 * out.
 */
#include "engine/core/particle_system.h"

#include "engine/core/engine.h"

namespace eng {

void ParticleSystem::Play() {
    playing_ = true;
    startedAt_ = Engine::Current().time();
    ++plays_;
}

bool ParticleSystem::isPlaying() const {
    return playing_ && Engine::Current().time() - startedAt_ < duration;
}

}  // namespace eng
