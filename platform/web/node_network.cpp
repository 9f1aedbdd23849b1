// The headless runner's network when it runs under node (the browser build's trilane-headless.js):
// reachable when a network interface other than loopback is up, as on the desktop. It makes no
// web requests (node answers them only asynchronously, and a headless run at a fixed frame time
// must see each answer on a known frame), so there the connectivity check finds no answer.
#include <emscripten.h>

#include "platform/net/desktop_network.h"

namespace platform {

namespace {

// clang-format off
EM_JS(int, NodeHasNetwork, (), {
    try {
        const nets = require("os").networkInterfaces();
        return Object.values(nets).some(list => list.some(n => !n.internal)) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

eng::net::NetworkReachability InterfaceReachability() {
    return NodeHasNetwork() ? eng::net::NetworkReachability::ReachableViaLocalAreaNetwork
                            : eng::net::NetworkReachability::NotReachable;
}

void InstallDesktopNetwork(const eng::net::NetworkSettings& settings, bool) {
    eng::net::NetworkPlatform node;
    node.reachability = InterfaceReachability;
    eng::net::Network::Install(std::move(node), settings);
}

}  // namespace platform
