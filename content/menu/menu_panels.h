#pragma once
// Private to content/.
// The menu's panels, each built by its own file and opened from the main menu.
namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace game {
class MainMenuUpdated;
}

namespace content::menu {

// "MissionPanel": the nine missions and the reward popup.
eng::GameObject& BuildMissionPanel(eng::GameObject& canvas);
// "StorePanel": the shop with its store (loot boxes, coins from ads), upgrade and booster tabs.
// The opener's press also refreshes the upgrade tab.
eng::GameObject& BuildStorePanel(eng::GameObject& canvas, eng::Button& opener);
// "SettingsPanel": the volume sliders (the menu's own, applied at its start), the how-to-play
// slideshow and the links.
eng::GameObject& BuildSettingsPanel(eng::GameObject& canvas, game::MainMenuUpdated& menu);

}  // namespace content::menu
