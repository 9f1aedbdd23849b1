#pragma once
// Private to content/.
// The parts of the run's HUD built apart from its core: the power-ups' sliders and counters, and
// the booster offers with their buy panels.
namespace eng {
class GameObject;
}
namespace game {
class GameManager;
}
namespace content::ui {
struct HudPalette;
}

namespace content {

// Sliders and mission counters of the power-ups, on the in-run HUD; the power-up, loot-box and
// play-again-coin managers.
void BuildPowerUpHud(eng::GameObject& inGame, const ui::HudPalette& look);
// The head-start and score-booster offers (on the in-run HUD, shown at the run's start through
// the GameManager's list) and their buy panels (on the canvas, above everything of the run).
void BuildBoosterOffers(eng::GameObject& canvas, eng::GameObject& inGame, game::GameManager& gm,
                        const ui::HudPalette& look);

}  // namespace content
