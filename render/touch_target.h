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

// The overlays' unit of size: a tenth of the screen's width, or of its height over 1.6 when that
// is less.
inline float OverlayUnit(float width, float height) {
    return std::min(width, height / 1.6f) / 10;
}

}  // namespace render
