#pragma once
// Spins its object about its own axes.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace game {

class Rotator : public eng::Behaviour {
public:
    eng::Vector3 rotationSpeed{};  // degrees per second about x, y, z

    void Update() override;

private:
    // The turn of the last frame: frames of one length turn by the same angles, and working the
    // turn out again costs three sines and cosines for every coin on the track.
    eng::Vector3 lastAngles_{};
    eng::Quaternion lastTurn_ = eng::Quaternion::identity();
    bool turnKnown_ = false;
};

}  // namespace game
