#pragma once
// Private to content/.
// The surfaces of a run's HUD and its panels (the counters' pills, the score and countdown boxes,
// the pause, offer and game-over boxes), tinted to the map's light so the HUD belongs to the world
// behind it. Texts, icons and buttons keep the one theme's colours on every map: their contrast
// with these dark surfaces is what keeps them readable.
#include "content/ui/ui_theme.h"

namespace content::ui {

struct HudPalette {
    eng::Color pill = kHudPill;    // behind a counter and its icon
    eng::Color panel = kHudPanel;  // the score and countdown boxes
    eng::Color box = kHudBox;      // the offer, pause and game-over boxes
};

// The road at midday: the theme's own navy.
inline constexpr HudPalette kMiddayHud{};
// The railway in the warm afternoon: a dark umber.
inline constexpr HudPalette kAfternoonHud{
    {0.14f, 0.08f, 0.04f, 0.62f}, {0.13f, 0.08f, 0.05f, 0.70f}, {0.20f, 0.12f, 0.07f, 0.96f}};
// The classic run at sunset: a deep plum.
inline constexpr HudPalette kSunsetHud{
    {0.12f, 0.04f, 0.16f, 0.62f}, {0.11f, 0.05f, 0.15f, 0.70f}, {0.18f, 0.08f, 0.24f, 0.96f}};

}  // namespace content::ui
