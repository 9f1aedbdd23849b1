/*
 * Gives the engine's network layer its desktop parts: a reachability test over the system's
 * network interfaces and a factory for libcurl requests.
 */
#include "platform/net/desktop_network.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "platform/net/curl_web_request.h"

namespace platform {

using eng::net::NetworkReachability;

NetworkReachability InterfaceReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        // An interface can be listed without an address, hence the null test. It must be both
        // enabled (IFF_UP) and operational (IFF_RUNNING); one such interface ends the loop.
        up = i->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void InstallDesktopNetwork(const eng::net::NetworkSettings& settings, bool waitForResults) {
    eng::net::NetworkPlatform desktop;
    desktop.reachability = InterfaceReachability;
    // Captures the flag by value, because the factory is called after this function has returned.
    desktop.makeRequest = [waitForResults](const std::string& url, const std::string& method) {
        return std::make_unique<CurlWebRequest>(url, method, waitForResults);
    };
    eng::net::Network::Install(std::move(desktop), settings);
}

}  // namespace platform
