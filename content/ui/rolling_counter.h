#pragma once
// Private to content/.
// A number that rolls up (or down) to its new value instead of jumping: the text keeps the
// stored value (the game, the dump and the fit checks read it), only the drawing counts its way
// there. With reduced motion the new value shows at once.
#include <string>

#include "engine/core/component.h"

namespace eng {
class Text;
}

namespace content::ui {

class RollingCounter : public eng::Behaviour {
public:
    // ---- Values at the top ----
    // A roll takes this long (seconds), slowing as it nears the value.
    static constexpr float kSeconds = 0.6f;

    // Each time it is shown, it counts up from 0 (a run's score on the game-over panel); otherwise
    // it rolls only when the number changes in front of the player.
    bool fromZeroWhenShown = false;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    // The number drawn now.
    long Shown() const;

private:
    void Roll(long from, long to);
    eng::Text* text_ = nullptr;
    std::string last_;  // the text as last seen
    long from_ = 0, to_ = 0;
    float elapsed_ = kSeconds;
};

}  // namespace content::ui
