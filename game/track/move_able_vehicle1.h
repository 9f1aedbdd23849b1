#pragma once
// A vehicle that waits until its trigger starts it, then drives to its own left (local -x);
// it follows the game state, standing still while the run is paused.
#include "game/track/state_following_vehicle.h"

namespace game {

class MoveAbleVehicle1 : public StateFollowingVehicle {
public:
    MoveAbleVehicle1() : StateFollowingVehicle(eng::Vector3::left()) {}
};

}  // namespace game
