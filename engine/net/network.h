#pragma once
// The device's network as the game sees it: the platform's reachability status, the web requests
// it can make, and the configuration of the connectivity check. Main thread only.
//
// The platform installs what it has (Install); until then the network reads as reachable and no
// web request can be made. `offline` (the --offline option) makes it "not reachable" whatever the
// device says. The connectivity check reports what it found (ReportConnectivity): a network that
// is up but reaches nothing then reads as not reachable too, until a check gets an answer.
#include <functional>
#include <memory>
#include <string>

#include "engine/net/network_reachability.h"
#include "engine/net/web_request.h"

namespace eng::net {

struct NetworkPlatform {
    std::function<NetworkReachability()> reachability;
    // A request of `method` to `url`, not yet sent; null when the platform makes none.
    std::function<std::unique_ptr<WebRequest>(const std::string& url, const std::string& method)> makeRequest;
};

struct NetworkSettings {
    bool offline = false;
    std::string connectivityUrl;  // "" = the connectivity check makes no request
};

class Network {
public:
    static void Install(NetworkPlatform platform, NetworkSettings settings);
    // Back to the start-up state: no platform, default settings, no check result.
    static void Reset();

    static const NetworkSettings& Settings();
    static NetworkReachability InternetReachability();
    // Null when the platform makes no web requests.
    static std::unique_ptr<WebRequest> CreateRequest(const std::string& url, const std::string& method);
    // What the last connectivity check found: true = it was answered.
    static void ReportConnectivity(bool answered);
};

// The form every address the game sends to must have: the links' rule (IsOpenableUrl).
bool IsWebAddress(const std::string& url);

}  // namespace eng::net
