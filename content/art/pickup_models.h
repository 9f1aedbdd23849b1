#pragma once
// Private to content/.
// The pickups' models, each told apart by its outline as well as its colour: a coin with a rim
// and a star, a cut gem, a chest with a lid and clasp, a circling arrow for the play-again coin,
// a horseshoe magnet, a pair of wings and a "x3" badge.
#include <vector>

namespace content::art {

enum class PickupModel { Coin, Gem, LootBox, PlayAgainCoin, Magnet, Glider, Multiplier };
inline constexpr int kPickupModelCount = 7;

// The model's id in the mesh library. The coin lies flat like a disc on the ground (its shape
// stands it up); every other model stands facing -z, towards the runner.
int PickupMesh(PickupModel kind);

// The glider's wing, hung above the runner (its bar at the origin, the wing above it), and the
// light shimmer round the runner in flight.
int GliderWingMesh();
int GliderBarMesh();  // the bar and its two struts, the bar at the origin
int GliderBubbleMesh();

}  // namespace content::art
