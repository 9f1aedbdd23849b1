/*
 * Attach adds a frame-start hook and replaces the engine's isSuspended test; both look up the
 * network when called.
 */
#include "game/ads/ad_network_link.h"

#include "engine/ads/ad_network.h"
#include "engine/core/engine.h"

namespace game {

void AdNetworkLink::Attach(eng::Engine& engine) {
    engine.frameStartHooks.push_back(
        [&engine] { eng::ads::AdNetwork::Instance().AdvanceTo(engine.RealTime()); });
    engine.isSuspended = [] { return eng::ads::AdNetwork::Instance().IsShowing(); };
}

}  // namespace game
