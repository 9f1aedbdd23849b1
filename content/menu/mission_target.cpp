/*
 * Each late update compares the bar's top and the mission's reward with the numbers last shown.
 */
#include "content/menu/mission_target.h"

#include <string>

#include "engine/ui/widgets.h"
#include "game/progression/mission_ui.h"

namespace content::menu {

void MissionTarget::LateUpdate() {
    // The remembered number starts at -1, so even a target of 0 is written once.
    if (bar && target && static_cast<long>(bar->maxValue()) != shownTarget_) {
        shownTarget_ = static_cast<long>(bar->maxValue());
        target->text = "/" + std::to_string(shownTarget_);
    }
    if (missions && reward && missions->rewardForMission != shownReward_) {
        shownReward_ = missions->rewardForMission;
        reward->text = std::to_string(shownReward_);
    }
}

}  // namespace content::menu
