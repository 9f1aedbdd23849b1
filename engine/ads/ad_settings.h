#pragma once
// How the simulated network behaves. Rates are probabilities per load, times are in seconds.
#include <cstdint>
#include <string>

namespace eng::ads {

struct AdSettings {
    double fillRate = 1.0;     // chance that a load which did not fail brings an ad (else "No fill.")
    double loadLatency = 0.5;  // from the request to its completion
    double errorRate = 0.0;    // chance that a load fails with an error; rolled before the fill
    double adLength = 5.0;     // from showing to the reward and the close control
    bool autoClose = false;    // headless runs: the ad closes itself when its countdown ends
    uint64_t seed = 1;         // the network's own random source

    std::string rewardType = "coins";
    double rewardAmount = 10;
    int64_t paidValue = 10000;  // micros paid per impression
    std::string currencyCode = "USD";

    // The first setting out of range, as a sentence naming it; empty when all are fine.
    std::string Problem() const;
};

}  // namespace eng::ads
