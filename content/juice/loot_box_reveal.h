#pragma once
// Private to content/.
// Opening a loot box in the shop: the box shakes, bursts in a flash of sparks, and the reward comes
// out of it, in step with the "LootOpen" sound. Sits on the reward popup and runs each time it
// opens. Drawn only: the popup's Collect takes presses from the start, and the amount is written
// before the reveal shows it.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace eng {
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace eng

namespace content::juice {

class LootBoxReveal : public eng::Behaviour {
public:
    // ---- Values at the top ----
    // The box is this wide (canvas units) where the amount will show, and shakes up to this far.
    static constexpr float kBoxSize = 170, kShake = 14;
    // The reward swells in over this long after the burst, from this share of its size.
    static constexpr float kRevealSeconds = 0.25f, kRevealFrom = 0.3f;
    static constexpr float kBurstSeconds = 0.55f;
    static constexpr int kSparks = 18;

    // Builds the box, the burst and the reveal on `popup` (its card is `box`, the amount `amount`).
    static LootBoxReveal& AddTo(eng::GameObject& popup, eng::GameObject& box, eng::Text& amount);

    void OnEnable() override;
    void Update() override;

    // Where the opening is: 0 shaking, 1 burst and revealing, 2 done.
    int stage() const { return stage_; }

private:
    void Show(float elapsed);

    eng::Image* box_ = nullptr;
    eng::RectTransform* boxPlace_ = nullptr;
    eng::ParticleSystem *flash_ = nullptr, *sparks_ = nullptr;
    eng::Text* amount_ = nullptr;
    eng::Color amountColour_{};
    int amountSize_ = 0;
    float openedAt_ = 0;
    int stage_ = 2;
};

}  // namespace content::juice
