#pragma once
// A vehicle that waits until its trigger starts it, then drives backwards along its own axis;
// it follows the game state, standing still while the run is paused.
#include "game/track/state_following_vehicle.h"

namespace game {

// "MoveAble" is the spelling the scenes and the dump use: keep it.
class MoveAbleVehicle : public StateFollowingVehicle {
public:
    MoveAbleVehicle() : StateFollowingVehicle(eng::Vector3::back()) {}
};

}  // namespace game
