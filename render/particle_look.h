#pragma once
// Private to render/.
// How each kind of particle effect looks: the pieces of one effect at one moment, as shapes in the
// world or as items over the screen. Every piece's path is fixed by its number, so an effect looks
// the same each time it plays and a replay draws the same frames.
#include "render/draw_list.h"

namespace eng {
class ParticleSystem;
}

namespace render::particle_look {

// The world kinds (burst, ring, dust, aura) at `origin`.
void AddWorld(const eng::ParticleSystem& effect, Vec3 origin, double time, DrawList& list);
// The screen kinds (confetti, flight, flash) and the world kinds drawn flat, centred on (x, y) in
// screen pixels; a flight ignores the centre and goes from its own start to its own end.
void AddScreen(const eng::ParticleSystem& effect, float x, float y, double time, DrawList& list);
// Whether a kind draws over the screen.
bool OnScreen(const eng::ParticleSystem& effect);

}  // namespace render::particle_look
