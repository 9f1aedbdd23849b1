#pragma once
// The desktop's (and the headless runner's) network for the game: reachable when a network
// interface other than loopback is up, and web requests through libcurl
// (loaded only once a request is sent).
#include "engine/net/network.h"

namespace platform {

// waitForResults: a request's result shows in the frame after it was sent (the headless runner,
// whose fixed frame time must give the same run whatever the real network took).
void InstallDesktopNetwork(const eng::net::NetworkSettings& settings, bool waitForResults);

// The interfaces' answer alone.
eng::net::NetworkReachability InterfaceReachability();

}  // namespace platform
