#pragma once
// Private to engine/.
// The plain values the ads calls take and give: formats, requests, response info, rewards, paid
// values and what initialisation reports.
#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace eng::ads {

enum class AdFormat { Rewarded, Interstitial };

// What a load asks for. The simulation records the keywords but serves every request alike.
struct AdRequest {
    std::set<std::string> keywords;

    AdRequest& AddKeyword(std::string keyword) {
        keywords.insert(std::move(keyword));
        return *this;
    }
};

// Which ad answered a load; the game logs its text form.
struct ResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName = "eng.ads.SimulatedAdapter";
    std::string adUnitId;
    AdFormat format = AdFormat::Rewarded;
    double loadLatency = 0;  // seconds

    const std::string& GetResponseId() const { return responseId; }
    const std::string& GetMediationAdapterClassName() const { return mediationAdapterClassName; }
    std::string ToString() const;
};

// What the initialise completion reports.
struct InitializationStatus {
    bool ready = true;
    std::string description;
};

// The reward a rewarded ad grants when its countdown ends.
struct Reward {
    std::string type;
    double amount = 0;
};

// What an impression earned, as carried by the paid event.
struct AdValue {
    int64_t value = 0;  // in millionths of the currency unit
    std::string currencyCode;
};

// Data a rewarded ad would pass to the game's server when it grants the reward. Kept, never sent.
struct ServerSideVerificationOptions {
    std::string userId;
    std::string customData;
};

}  // namespace eng::ads
