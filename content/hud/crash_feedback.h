#pragma once
// Private to content/.
// What a crash feels like: a white flash over the screen, a short camera shake, and the continue
// offer sliding up into place (drawn only: its buttons take presses at their place from the
// start). Sits on the continue offer's panel and runs each time it opens.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

namespace content {

class CrashFeedback : public eng::Behaviour {
public:
    // ---- Values at the top ----
    // The flash starts this strong and is gone after this long: a blink, not a blind.
    static constexpr float kFlashAlpha = 0.75f;
    static constexpr float kFlashSeconds = 0.25f;
    // The shake starts this wide (world units) and dies down over this long.
    static constexpr float kShake = 0.22f;
    static constexpr float kShakeSeconds = 0.4f;
    // The offer comes up from this far below (canvas units) in this long, easing into place.
    static constexpr float kSlideFrom = 1400;
    static constexpr float kSlideSeconds = 0.3f;

    eng::Image* flash = nullptr;  // full screen, white; drawn over the offer

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // How far the offer's contents are below their place right now (canvas units).
    float SlideOffset() const { return offset_; }

private:
    void Show(float elapsed);

    std::vector<eng::RectTransform*> pieces_;
    float openedAt_ = 0;  // game time: a replay with the same script looks the same
    float offset_ = 0;
};

}  // namespace content
