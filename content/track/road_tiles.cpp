// The road map's seven tile kinds: road barriers, gantries, parked and oncoming cars and buses.
//
// Every tile keeps its first and last four units clear in all three lanes, so it joins any other
// tile, and leaves a way through from every lane for a player who reacts in time: at every depth
// at least one lane is open or passable by a jump or a roll, with room to change lanes between.
#include "content/track/track_catalogue.h"

namespace content {

namespace {

using namespace tile_lanes;
using A = Alternative;

const std::vector<TileLayout> kRoad = {
    // 0: open road, the start tile: coins, a coin spawner, a power-up, a rare item and a gem.
    {Coins(M, 8, 8), Spawner(L, 9), PowerUp(L, 18, PowerUpKind::Magnet), Rare(R, 20), Gem(R, 10),
     Coins(R, 24, 3)},
    // 1: a row of barriers to jump or roll, then a blocked left lane and an obstacle spot in the middle.
    {Jump(L, 10), Jump(M, 10), Arc(M, 10), Roll(R, 10), Block(L, 18, 4, BlockLook::Concrete),
     Holder(M, 20, {A::Jump, A::Roll, A::Block}), Coins(R, 15, 6), High(M, 4, 12), Gem(L, 24)},
    // 2: parked cars and a bus: weave left, jump the barrier, keep clear of the last car.
    {Block(L, 6, 4.2f, BlockLook::Car), Block(R, 12, 9, BlockLook::Bus), Block(M, 22, 4.2f, BlockLook::Car),
     Jump(L, 16), Arc(L, 16), Coins(M, 6, 5), Coins(L, 21, 3), Spawner(R, 5),
     PowerUp(M, 17, PowerUpKind::Glider)},
    // 3: oncoming traffic on both sides; the middle lane is the way, over its barrier.
    {Traffic(L, 24, 4.2f, BlockLook::Car, Mover::Backward, 1.5f),
     Traffic(R, 19, 9, BlockLook::Bus, Mover::Left, 1.5f), Jump(M, 18), Arc(M, 18), Coins(M, 5, 4),
     Coins(M, 22, 3), High(L, 6, 10), Rare(L, 27)},
    // 4: a gantry to roll under in every lane, then barriers either side of a road block.
    {Roll(L, 9), Roll(M, 9), Roll(R, 9), Jump(L, 20), Jump(R, 20), Arc(R, 20),
     Block(M, 19.25f, 1.5f, BlockLook::Concrete), Coins(M, 5, 8), Coins(L, 23, 3), Gem(M, 26),
     PowerUp(L, 14, PowerUpKind::ScoreMultiplier)},
    // 5: an enemy in the middle lane shoots down it; either side an obstacle spot.
    {EnemyAt(M, 25, 2), Holder(L, 14, {A::Jump, A::Roll}), Holder(R, 14, {A::Jump, A::Roll, A::Block}),
     Coins(L, 6, 6), Coins(R, 18, 5), High(M, 6, 12), PowerUp(R, 22, PowerUpKind::Glider), Spawner(L, 4)},
    // 6: road blocks that send the runner right, then left, then over a barrier.
    {Block(L, 6, 3, BlockLook::Concrete), Block(M, 6, 3, BlockLook::Concrete),
     Block(M, 15, 3, BlockLook::Concrete), Block(R, 15, 3, BlockLook::Concrete), Jump(L, 23), Arc(L, 23),
     Coins(R, 5, 3), Coins(M, 10, 3), Coins(L, 13, 4), Gem(R, 24), Rare(M, 20)},
};

}  // namespace

const std::vector<TileLayout>& RoadCatalogue() {
    return kRoad;
}

}  // namespace content
