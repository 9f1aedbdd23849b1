#pragma once
// Private to content/.
// Makes a counter pop when its number changes: the text swells and settles back, so a player
// sees the pickup land on the HUD.
#include <string>

#include "engine/core/component.h"

namespace eng {
class Text;
}

namespace content {

class CountPop : public eng::Behaviour {
public:
    // ---- Values at the top ----
    // The text grows by this share of its size and is back within this long.
    static constexpr float kGrowth = 0.35f;
    static constexpr float kSeconds = 0.22f;

    void Awake() override;
    void LateUpdate() override;

private:
    eng::Text* text_ = nullptr;
    std::string shown_;
    int baseSize_ = 0;
    float since_ = kSeconds;
};

}  // namespace content
