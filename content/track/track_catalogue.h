#pragma once
// Private to content/.
// The tile catalogues: each map has seven tile kinds of 30 units, written as lists of pieces.
// A tile spans local z from 0 to 30; lanes are -1 (left), 0 (middle) and +1 (right).
#include <utility>
#include <vector>

#include "content/scenes/scenes.h"

namespace eng {
class GameObject;
}

namespace content {

inline constexpr float kTileLength = 30;
// The lanes as the catalogues write them.
namespace tile_lanes {
inline constexpr int L = -1, M = 0, R = 1;
}

enum class PieceKind {
    Jump,
    Roll,
    Block,
    Traffic,
    Enemy,
    Coins,
    Arc,
    High,
    Spawner,
    Holder,
    Rare,
    PowerUp,
    Gem
};
// How a lane-blocking obstacle looks; they all stand on the ground and are too tall to jump.
enum class BlockLook { Concrete, Car, Bus, Train, Wagon };
// Which mover drives a vehicle: backwards along its axis (with the two-second horn), or to its
// left turned to face the runner (with the half-second horn).
enum class Mover { Backward, Left };
enum class PowerUpKind { Magnet, Glider, ScoreMultiplier };
// What an obstacle spot may show.
enum class Alternative { Jump, Roll, Block };

struct Piece {
    PieceKind kind = PieceKind::Coins;
    int lane = 0;
    float z = 0;       // near end (blocks, vehicles, coin rows) or centre (barriers, items)
    float length = 0;  // blocks and vehicles: along z
    int count = 0;     // coin rows
    BlockLook look = BlockLook::Concrete;
    Mover mover = Mover::Backward;
    float triggerZ = 0;  // traffic and the enemy: where the runner sets them off
    PowerUpKind powerUp = PowerUpKind::Magnet;
    std::vector<Alternative> alternatives;
};

using TileLayout = std::vector<Piece>;

// Builders for the tables, so a catalogue reads as a list.
inline Piece MakePiece(PieceKind kind, int lane, float z) {
    Piece p;
    p.kind = kind;
    p.lane = lane;
    p.z = z;
    return p;
}
inline Piece Jump(int lane, float z) {
    return MakePiece(PieceKind::Jump, lane, z);
}
inline Piece Roll(int lane, float z) {
    return MakePiece(PieceKind::Roll, lane, z);
}
inline Piece Block(int lane, float z, float length, BlockLook look) {
    Piece p = MakePiece(PieceKind::Block, lane, z);
    p.length = length;
    p.look = look;
    return p;
}
inline Piece Traffic(int lane, float z, float length, BlockLook look, Mover mover, float triggerZ) {
    Piece p = MakePiece(PieceKind::Traffic, lane, z);
    p.length = length;
    p.look = look;
    p.mover = mover;
    p.triggerZ = triggerZ;
    return p;
}
inline Piece EnemyAt(int lane, float z, float triggerZ) {
    Piece p = MakePiece(PieceKind::Enemy, lane, z);
    p.triggerZ = triggerZ;
    return p;
}
inline Piece Coins(int lane, float z, int count) {
    Piece p = MakePiece(PieceKind::Coins, lane, z);
    p.count = count;
    return p;
}
// Coins along the jump over a barrier centred at z.
inline Piece Arc(int lane, float z) {
    return MakePiece(PieceKind::Arc, lane, z);
}
// A row at glider height, shown only while the runner glides near it.
inline Piece High(int lane, float z, int count) {
    Piece p = MakePiece(PieceKind::High, lane, z);
    p.count = count;
    return p;
}
inline Piece Spawner(int lane, float z) {
    return MakePiece(PieceKind::Spawner, lane, z);
}
inline Piece Holder(int lane, float z, std::vector<Alternative> alternatives) {
    Piece p = MakePiece(PieceKind::Holder, lane, z);
    p.alternatives = std::move(alternatives);
    return p;
}
inline Piece Rare(int lane, float z) {
    return MakePiece(PieceKind::Rare, lane, z);
}
inline Piece PowerUp(int lane, float z, PowerUpKind shown) {
    Piece p = MakePiece(PieceKind::PowerUp, lane, z);
    p.powerUp = shown;
    return p;
}
inline Piece Gem(int lane, float z) {
    return MakePiece(PieceKind::Gem, lane, z);
}

// The seven kinds of a map, kind 0 first (the start tile).
const std::vector<TileLayout>& RoadCatalogue();
const std::vector<TileLayout>& TrainCatalogue();
const std::vector<TileLayout>& Catalogue(MapKind map);

// One inactive tile instance of a kind, at the root on layer 9, with its Tile component filled.
eng::GameObject& BuildTile(MapKind map, int kind, int instance);
// The track behind the start, so the world never ends in view: ground and scenery, no pickups
// and no obstacles. Active, at the root on layer 9.
eng::GameObject& BuildLeadIn(MapKind map);
// The coin group the coin pool copies, and the pickup effect the effect pool copies.
eng::GameObject& BuildCoinGroup();
eng::GameObject& BuildPickupEffect();

}  // namespace content
