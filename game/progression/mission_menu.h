#pragma once
// A component of the missions screen that does nothing itself.
#include "engine/core/component.h"

namespace game {

class MissionMenu : public eng::Behaviour {
public:
    void EnableMissionMenu() {}
};

}  // namespace game
