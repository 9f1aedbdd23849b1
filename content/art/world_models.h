#pragma once
// Private to content/.
// The track's models: obstacles whose shape says what to do (a low striped board on legs to jump,
// a high striped bar with a gap below to roll under, a wall, a vehicle or a train to go round),
// the vehicles themselves, and the buildings along the road.
#include "engine/math/math.h"

namespace content::art {

enum class VehicleKind { Car, Bus, Train, Wagon };

// A low barrier, `width` wide and `height` tall, standing on the origin.
int JumpBarrierMesh(float width, float height);
// A high bar from `bottom` to `top` above the origin, with a lit sign.
int RollBarMesh(float width, float bottom, float top);
// A tall concrete block, standing on the origin, `length` deep along z.
int WallMesh(float width, float height, float length);
// A vehicle standing on the origin, its front towards -z, `length` long along z.
int VehicleMesh(VehicleKind kind, float width, float height, float length, eng::Color livery);
// A building standing on the origin, its street face towards -x and its end towards -z: `width`
// along x, `length` along z. Style picks the shop front, the roof and the window rhythm.
int BuildingMesh(float width, float height, float length, eng::Color wall, int style, bool mirrored);

}  // namespace content::art
