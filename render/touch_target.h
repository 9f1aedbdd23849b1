#pragma once
// The side of a control a finger presses on an overlay drawn over the whole screen (an ad's close
// control, the replay bar's buttons): its own side, but never less than an eighth of the screen's
// shorter side, which is 44 CSS pixels on a phone 352 or more CSS pixels wide, upright or on its
// side, whatever its pixel ratio.
#include <algorithm>

namespace render {

inline float TouchTarget(float width, float height, float side) {
    return std::max(side, std::min(width, height) / 8);
}

}  // namespace render
