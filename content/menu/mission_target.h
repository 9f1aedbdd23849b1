#pragma once
// Private to content/.
// Beside a mission's count: its target ("/20", read from the progress bar's top) and the coins
// its claim pays (read from the missions' reward), set only when they change.
#include "engine/core/component.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

namespace game {
class MissionUI;
}

namespace content::menu {

class MissionTarget : public eng::Behaviour {
public:
    eng::Slider* bar = nullptr;
    eng::Text* target = nullptr;
    eng::Text* reward = nullptr;
    game::MissionUI* missions = nullptr;

    void LateUpdate() override;

private:
    long shownTarget_ = -1, shownReward_ = -1;
};

}  // namespace content::menu
