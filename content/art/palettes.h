#pragma once
// Private to content/.
// One palette per map: the sun, the sky, the ambient light and the fog, chosen together with the
// map's ground and buildings. The road runs at midday, the railway in the warm afternoon, and the
// classic run ("Level") at sunset.
#include <string>

#include "content/scenes/scenes.h"
#include "content/ui/hud_palette.h"
#include "engine/core/environment.h"

namespace content::art {

eng::Environment SceneEnvironment(MapKind map, const std::string& sceneName);
// The HUD's surfaces for the same light.
ui::HudPalette SceneHudPalette(MapKind map, const std::string& sceneName);

}  // namespace content::art
