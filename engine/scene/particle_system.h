#pragma once
// A short effect: Play starts it, it shows for its duration (or, looping, until Stop). The
// renderer draws its pieces from the kind, the colour, the size and how far through its life it is;
// nothing here moves an object, so an effect never changes what the game does.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace eng {

// How the pieces move. In the world unless marked UI: those draw over the screen, at the middle of
// their object's rect (or, on an object without one, at the screen points given).
enum class ParticleKind {
    Burst,     // sparks fly out all round, shrink and fade (a coin, a pickup)
    Ring,      // a ring of beads widens flat round the object and fades (where a pickup was taken)
    Dust,      // puffs roll out low along the ground, swell and settle (a landing)
    Aura,      // a soft halo with sparks circling it, pulsing; usually looped (a power-up running)
    Confetti,  // UI: pieces thrown up that tumble down in many colours (a purchase, a record)
    Flight,    // UI: one piece that flies from `from` to `to` (screen pixels), speeding up (a coin)
    Flash,     // UI: a ring that swells out of the rect and fades, a glow under it (a counter)
};

class ParticleSystem : public Behaviour {
public:
    ParticleKind kind = ParticleKind::Burst;
    float duration = 0.5f;
    Color color{1, 0.6f, 0.1f, 1};
    // The scale of the effect: how far its pieces fly and how big they are (world units in the
    // world, screen pixels on the screen).
    float size = 1;
    int count = 14;        // pieces, where the kind has several
    bool loop = false;     // plays until Stop, going round its life every duration
    Vector2 from{}, to{};  // Flight: where the piece starts and lands, screen pixels
    Vector3 offset{};      // world kinds: drawn this far from the object's place (world units)

    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const;
    double startedAt() const { return startedAt_; }
    int playCount() const { return plays_; }
    // How far through its life it is at game time t, 0 to 1 (looping: round and round).
    float Life(double t) const;

private:
    bool playing_ = false;
    double startedAt_ = 0;
    int plays_ = 0;
};

}  // namespace eng
