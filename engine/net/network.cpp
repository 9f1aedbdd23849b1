/*
 * Keeps one process-wide record of the platform's functions, the settings and the last
 * connectivity result, and answers the game's queries from it. Install replaces functions and
 * settings and forgets an earlier failed check. ReportConnectivity changes only the check result,
 * which InternetReachability consults before it asks the platform.
 */
#include "engine/net/network.h"

#include <utility>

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

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

void Network::Install(NetworkPlatform platform, NetworkSettings settings) {
    State& s = Current();
    s.platform = std::move(platform);
    s.settings = std::move(settings);
    s.checkFailed = false;
}

void Network::Reset() {
    Current() = State{};
}

const NetworkSettings& Network::Settings() {
    return Current().settings;
}

NetworkReachability Network::InternetReachability() {
    const State& s = Current();
    // Either flag overrides the platform, whose function is not called then.
    if (s.settings.offline || s.checkFailed) return NetworkReachability::NotReachable;
    return s.platform.reachability ? s.platform.reachability()
                                   : NetworkReachability::ReachableViaLocalAreaNetwork;
}

std::unique_ptr<WebRequest> Network::CreateRequest(const std::string& url, const std::string& method) {
    const State& s = Current();
    // The address is tested before the platform sees it, so null can also mean a malformed url.
    if (!s.platform.makeRequest || !IsWebAddress(url)) return nullptr;
    return s.platform.makeRequest(url, method);
}

void Network::ReportConnectivity(bool answered) {
    Current().checkFailed = !answered;
}

bool IsWebAddress(const std::string& url) {
    std::string rest;
    if (StartsWith(url, "http://"))
        rest = url.substr(7);
    else if (StartsWith(url, "https://"))
        rest = url.substr(8);
    else
        return false;
    // A host must follow, and nothing that would split the address.
    if (rest.empty() || rest[0] == '/' || rest[0] == ':' || rest[0] == '?' || rest[0] == '#') return false;
    // Turns down spaces, control characters and DEL; the cast keeps bytes from 0x80 up from
    // comparing as negative where char is signed.
    for (char c : rest)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

}  // namespace eng::net
