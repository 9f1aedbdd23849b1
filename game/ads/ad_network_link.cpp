#include "game/ads/ad_network_link.h"

#include "engine/ads/ad_network.h"
#include "engine/runtime/engine.h"
#include "game/ads/main_thread_dispatcher.h"

namespace game {

void AdNetworkLink::Attach(eng::Engine& engine) {
    engine.frameStartHooks.push_back([&engine] {
        eng::ads::AdNetwork& network = eng::ads::AdNetwork::Instance();
        network.AdvanceTo(engine.RealTime());
        // Behind an ad no component runs, but what the network reports meanwhile (the ad opened,
        // its impression and payment, the reward earned) is dealt with as it comes: logged when
        // it happens, and a reward kept in the store the moment it is earned, so a game closed
        // during the ad loses nothing. The ad's close runs in the frame as before.
        if (network.IsShowing())
            if (MainThreadDispatcher* jobs = MainThreadDispatcher::Instance.get()) jobs->Drain();
    });
    engine.isSuspended = [] { return eng::ads::AdNetwork::Instance().IsShowing(); };
}

}  // namespace game
