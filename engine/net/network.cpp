/*
 * Keeps one shared network state, built on first use, that installing replaces, connectivity
 * reports adjust and the queries read. The offline setting or a failed check overrides the
 * platform's status, but neither stops a request from being created.
 */
#include "engine/net/network.h"

#include <utility>

#include "engine/system/url_opener.h"

namespace eng::net {

namespace {

struct State {
    NetworkPlatform platform;
    NetworkSettings settings;
    bool checkFailed = false;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void Network::Install(NetworkPlatform platform, NetworkSettings settings) {
    State& s = Current();
    s.platform = std::move(platform);
    s.settings = std::move(settings);
    // A failed check made before this install must not keep the new platform unreachable.
    s.checkFailed = false;
}

void Network::Reset() {
    Current() = State{};
}

const NetworkSettings& Network::Settings() {
    // Install and Reset assign into this same object, so a held reference sees the new values.
    return Current().settings;
}

NetworkReachability Network::InternetReachability() {
    const State& s = Current();
    if (s.settings.offline || s.checkFailed) return NetworkReachability::NotReachable;
    return s.platform.reachability ? s.platform.reachability()
                                   : NetworkReachability::ReachableViaLocalAreaNetwork;
}

std::unique_ptr<WebRequest> Network::CreateRequest(const std::string& url, const std::string& method) {
    const State& s = Current();
    // Calling an empty std::function would throw, so a missing factory gives null, as a rejected
    // address does.
    if (!s.platform.makeRequest || !IsWebAddress(url)) return nullptr;
    return s.platform.makeRequest(url, method);
}

void Network::ReportConnectivity(bool answered) {
    Current().checkFailed = !answered;
}

bool IsWebAddress(const std::string& url) {
    // One rule for every address the game uses, requested or opened.
    return IsOpenableUrl(url, nullptr);
}

}  // namespace eng::net
