// The train map's seven tile kinds: rail barriers, signal gantries, parked and oncoming trains.
//
// As on the road, every tile keeps its first and last four units clear in all lanes and leaves a
// way through from every lane for a player who reacts in time.
#include "content/track/track_catalogue.h"

namespace content {

namespace {

using namespace tile_lanes;
using A = Alternative;

const std::vector<TileLayout> kTrain = {
    // 0: open rails, the start tile.
    {Coins(M, 8, 8), Spawner(R, 9), PowerUp(R, 18, PowerUpKind::Magnet), Rare(L, 20), Gem(L, 10),
     Coins(L, 24, 3)},
    // 1: barriers across all rails, then a signal gantry, an obstacle spot and a wagon.
    {Jump(L, 10), Jump(M, 10), Jump(R, 10), Arc(L, 10), Roll(L, 20), Holder(M, 20, {A::Jump, A::Roll}),
     Block(R, 18, 4, BlockLook::Wagon), Coins(M, 14, 4), Coins(R, 23, 3), Gem(M, 25)},
    // 2: parked trains either side; the middle rail has a barrier.
    {Block(L, 5, 21, BlockLook::Train), Block(R, 12, 14, BlockLook::Train), Jump(M, 16), Arc(M, 16),
     Coins(M, 5, 4), Coins(M, 21, 3), High(M, 4, 12), Spawner(R, 4), PowerUp(M, 25, PowerUpKind::Glider)},
    // 3: a train coming down the middle rail and one parked on the right; the left rail is the way.
    {Traffic(M, 14, 14, BlockLook::Train, Mover::Backward, 1.5f), Block(R, 8, 14, BlockLook::Train),
     Jump(L, 16), Arc(L, 16), Coins(L, 6, 4), Coins(L, 21, 3), Rare(M, 27), Gem(R, 26)},
    // 4: a locomotive coming down the left rail; a gantry over the other two.
    {Traffic(L, 22, 8, BlockLook::Train, Mover::Left, 1.5f), Roll(M, 18), Roll(R, 18), Coins(R, 5, 5),
     Coins(L, 16, 5), High(R, 6, 12), PowerUp(M, 10, PowerUpKind::ScoreMultiplier), Spawner(M, 5)},
    // 5: an enemy on the middle rail; either side an obstacle spot.
    {EnemyAt(M, 25, 2), Holder(L, 14, {A::Jump, A::Roll, A::Block}), Holder(R, 14, {A::Jump, A::Roll}),
     Coins(R, 6, 6), Coins(L, 18, 5), High(M, 6, 12), Rare(R, 22), Gem(L, 9)},
    // 6: wagons that send the runner right, then left, then a barrier and a gantry.
    {Block(L, 6, 5, BlockLook::Wagon), Block(M, 6, 5, BlockLook::Wagon), Block(M, 16, 5, BlockLook::Wagon),
     Block(R, 16, 5, BlockLook::Wagon), Jump(L, 24), Arc(L, 24), Roll(M, 24), Coins(R, 5, 3), Coins(M, 12, 2),
     Coins(L, 14, 4), Gem(R, 24), PowerUp(R, 12, PowerUpKind::Magnet)},
};

}  // namespace

const std::vector<TileLayout>& TrainCatalogue() {
    return kTrain;
}

}  // namespace content
