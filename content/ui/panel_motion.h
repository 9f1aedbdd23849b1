#pragma once
// Private to content/.
// How a panel (or an offer) comes and goes: it fades in while its box slides up into place, and
// fades out when it is switched off. Drawing only: the game turns the panel on and off when it
// always did, and its buttons take presses at their places from the first frame. With reduced
// motion it simply appears and disappears.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace eng {
class RectTransform;
}

namespace content::ui {

class PanelMotion : public eng::Behaviour {
public:
    // ---- Values at the top ----
    // Out (a fade) over this long (seconds).
    static constexpr float kOutSeconds = 0.2f;

    // What slides in: what lies on the panel (its own picture, the dim backdrop, stays and
    // fades), the object itself (an offer), or nothing.
    enum class Slide { Contents, Itself, None };
    Slide slide = Slide::Contents;
    // From how far off its place it starts (canvas units), and how long it takes to get there.
    eng::Vector2 slideFrom{0, -160};
    float inSeconds = 0.2f;
    bool fadeIn = true;
    bool fadeOut = true;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // How far in it is: 0 as it opens, 1 once in place.
    float Progress() const;

private:
    void Show();
    std::vector<eng::RectTransform*> pieces_;
    float elapsed_ = 0;
    bool seen_ = false;  // updated while on at least once: a panel switched off as it is built never fades
};

}  // namespace content::ui
