#pragma once
// Private to content/.
// Confetti over the whole screen when a purchase is made or a new record is set. It follows the
// sounds that say so ("Purchase", "NewRecord"): whatever pays or celebrates plays them, and the
// confetti needs nothing more from the game than the registry's sources and how often each was
// played. Sits on a full-screen object at the top of a canvas; draws only.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace eng

namespace content::juice {

class SoundConfetti : public eng::Behaviour {
public:
    // ---- Values at the top ----
    static constexpr float kSeconds = 1.6f;
    static constexpr int kPieces = 36;  // a quarter of them with reduced motion
    // The pieces are thrown about this share of the screen's height.
    static constexpr float kThrowOfHeight = 0.3f;

    // Puts the confetti over everything on `canvas` (its last child, so drawn last).
    static SoundConfetti& AddTo(eng::GameObject& canvas);

    void Start() override;
    void LateUpdate() override;
    int bursts() const { return bursts_; }

private:
    eng::ParticleSystem* confetti_ = nullptr;
    // The celebrating sounds' sources and the play counts last seen.
    struct Heard {
        eng::Ref<eng::AudioSource> source;
        int plays = 0;
    };
    Heard heard_[2];
    int bursts_ = 0;
};

}  // namespace content::juice
