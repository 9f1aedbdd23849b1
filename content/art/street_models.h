#pragma once
// Private to content/.
// The furniture along the track, each merged into the post or the edge it stands by so it adds no
// object and no collider: street lamps with a bench and a bin or a tree of layered crowns beside
// them (the road), masts with a signal or half of a portal gantry over the track (the masts on
// both sides meet over the middle), and station platforms
// with a bench (the railway). Every model is made for the right-hand side, the track towards -x,
// and mirrored in x for the left.
namespace content::art {

enum class LampSide { BenchAndBin, Tree };
enum class MastKind { Signal, Portal };

// A street lamp's post rising from the origin to `height`, its arm reaching towards the road.
int StreetLampMesh(float height, LampSide beside);
// A mast rising from the origin to `height`; a portal's half reaches `toCentre` over the track,
// to its middle, with a dropper over every lane centre `laneSpacing` apart.
int MastMesh(float height, MastKind kind, float toCentre, float laneSpacing);
// A platform `width` across (x) and `length` long (z), its top `height` above the ground and the
// origin `lift` above the ground.
int PlatformMesh(float width, float height, float length, float lift);

}  // namespace content::art
