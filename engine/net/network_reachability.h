#pragma once
// Private to engine/.
// Whether the device has a network, as a phone's platform reports it.
namespace eng::net {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

}  // namespace eng::net
