#pragma once
// The light, sky and fog a scene is seen in: set by the scene as it is built, read by the renderer
// every frame. A scene that sets nothing is seen in the default daylight.
#include "engine/math/math.h"

namespace eng {

struct Environment {
    Vector3 sunTravel{-0.35f, -0.8f, 0.45f};  // the way the sunlight travels
    Color sun{1, 0.96f, 0.88f, 1};
    Color skyAmbient{0.55f, 0.62f, 0.75f, 1};     // light from the sky, on faces turned up
    Color groundAmbient{0.36f, 0.34f, 0.32f, 1};  // bounced off the ground, on faces turned down
    Color skyTop{0.22f, 0.48f, 0.92f, 1};
    Color horizon{0.78f, 0.87f, 0.97f, 1};  // the fog fades to it
    Color skyBottom{0.55f, 0.6f, 0.65f, 1};
    Color sunDisc{1, 0.95f, 0.8f, 1};
    float sunAzimuth = 35, sunElevation = 22;  // degrees, where the disc sits on the sky
    float fogStart = 30, fogEnd = 115;
};

}  // namespace eng
