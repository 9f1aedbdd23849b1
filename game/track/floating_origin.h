#pragma once
// Keeps long runs near the coordinate origin: once its carrier is far enough out, the whole
// world on layer 9 is shifted back, and the streamer's next tile place with it.
#include <vector>

#include "engine/core/component.h"

namespace game {

class FloatingOrigin : public eng::Behaviour {
public:
    // The layer of the root objects that move with the world.
    static constexpr int kWorldLayer = 9;
    // The carrier ends this far behind the origin after a shift.
    static constexpr float kShiftBehind = 10;
    float threshold = 100;
    // How far back along the track the world has been shifted so far: a depth on the track is the
    // world's z plus this (the ghost's clock and the runner's agree on it across shifts).
    double shiftedBack = 0;

    void FixedUpdate() override;

private:
    std::vector<eng::GameObject*> roots_;  // kept from one shift to the next
};

}  // namespace game
