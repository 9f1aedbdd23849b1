#pragma once
// Private to content/.
// A counter of the run's HUD that counts towards a mission (magnets, gliders, multipliers taken)
// flashes when its count reaches the mission's target: a glow and a ring over it (not with reduced
// motion), and its number lights up white and settles back. Sits on the counter's text; draws only.
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace eng {
class ParticleSystem;
class Text;
}  // namespace eng

namespace content::juice {

class MissionFlash : public eng::Behaviour {
public:
    // ---- Values at the top ----
    static constexpr float kSeconds = 0.6f;
    // The glow is this much wider than the counter's height (screen pixels follow the canvas).
    static constexpr float kSizeOfHeight = 2.6f;
    static constexpr eng::Color kGlow{1.0f, 0.9f, 0.45f, 1};

    // The stored key of the mission's target, beside the counter the text shows.
    std::string targetKey;

    // Puts the flash and its effect on a counter's text.
    static MissionFlash& AddTo(eng::Text& counter, const std::string& targetKey);

    void Start() override;
    void LateUpdate() override;
    int flashes() const { return flashes_; }

private:
    eng::Text* text_ = nullptr;
    eng::ParticleSystem* flash_ = nullptr;
    eng::Color colour_{};
    std::string shown_;
    long target_ = 0;
    long count_ = -1;  // unread
    int flashes_ = 0;
    double flashedAt_ = 0;  // game time
    bool lit_ = false;
};

}  // namespace content::juice
