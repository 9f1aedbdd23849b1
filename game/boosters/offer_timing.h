#pragma once
// Private to game/.
// How long the booster offers stay on the screen once the run starts.
namespace game {

// Shown this long, then the closing animation plays for the second figure.
inline constexpr float kOfferShownFor = 4;
inline constexpr float kOfferClosingFor = 1;

}  // namespace game
