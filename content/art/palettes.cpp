/*
 * Picks a scene's light and its matching HUD colours from three fixed looks. Each look fills a
 * fresh eng::Environment and returns it by value, so no state is shared between scenes. Both
 * choosers test the scene's name first and the map second; their branches must change together, or
 * the HUD would belong to another light than the sky.
 */
#include "content/art/palettes.h"

namespace content::art {

namespace {

eng::Environment Midday() {
    eng::Environment e;
    e.sunTravel = {-0.35f, -0.85f, 0.4f};
    e.sun = {1.0f, 0.95f, 0.86f, 1};
    e.skyAmbient = {0.55f, 0.63f, 0.78f, 1};
    e.groundAmbient = {0.38f, 0.36f, 0.34f, 1};
    e.skyTop = {0.2f, 0.47f, 0.92f, 1};
    e.horizon = {0.76f, 0.87f, 0.98f, 1};
    e.skyBottom = {0.6f, 0.66f, 0.7f, 1};
    e.sunDisc = {1, 0.96f, 0.82f, 1};
    e.sunAzimuth = 30, e.sunElevation = 24;
    return e;
}

eng::Environment Afternoon() {
    eng::Environment e;
    e.sunTravel = {0.45f, -0.7f, 0.45f};
    e.sun = {1.0f, 0.88f, 0.68f, 1};
    e.skyAmbient = {0.5f, 0.6f, 0.68f, 1};
    e.groundAmbient = {0.42f, 0.36f, 0.3f, 1};
    e.skyTop = {0.28f, 0.55f, 0.8f, 1};
    e.horizon = {0.93f, 0.88f, 0.76f, 1};
    e.skyBottom = {0.66f, 0.6f, 0.5f, 1};
    e.sunDisc = {1, 0.9f, 0.65f, 1};
    e.sunAzimuth = -28, e.sunElevation = 18;
    return e;
}

eng::Environment Sunset() {
    eng::Environment e;
    e.sunTravel = {-0.2f, -0.45f, -0.9f};  // low, from ahead: long light on the faces towards it
    e.sun = {1.0f, 0.62f, 0.38f, 1};
    e.skyAmbient = {0.5f, 0.45f, 0.66f, 1};
    e.groundAmbient = {0.36f, 0.26f, 0.3f, 1};
    e.skyTop = {0.22f, 0.2f, 0.5f, 1};
    e.horizon = {1.0f, 0.62f, 0.42f, 1};
    e.skyBottom = {0.5f, 0.36f, 0.4f, 1};
    e.sunDisc = {1, 0.75f, 0.45f, 1};
    e.sunAzimuth = 12, e.sunElevation = 7;
    // Only this look sets the fog; the other two keep the distances eng::Environment starts with.
    e.fogStart = 26, e.fogEnd = 110;
    return e;
}

}  // namespace

eng::Environment SceneEnvironment(MapKind map, const std::string& sceneName) {
    // The exact name wins over the map: a railway scene called "Level" still gets the sunset.
    if (sceneName == "Level") return Sunset();
    return map == MapKind::Train ? Afternoon() : Midday();
}

ui::HudPalette SceneHudPalette(MapKind map, const std::string& sceneName) {
    if (sceneName == "Level") return ui::kSunsetHud;
    return map == MapKind::Train ? ui::kAfternoonHud : ui::kMiddayHud;
}

}  // namespace content::art
