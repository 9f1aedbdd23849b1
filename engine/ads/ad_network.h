#pragma once
// The simulated ads network: serves test ads, never touches the real network.
//
// Completions and events run on the network's own thread, as a real ads service delivers them.
// Time is the engine's: once per frame the engine calls AdvanceTo(real time). When anything falls
// due by then it hands the time to the network thread and blocks until all of it has been
// delivered; otherwise it just moves the clock, without waking the thread. A request made
// at network time t with latency L completes in the first AdvanceTo(>= t + L). So a seed and a
// script give the same deliveries in the same order, while callbacks still come from elsewhere.
// Where there are no threads (eng::Threads), AdvanceTo delivers them itself, in the same order.
//
// One network per process (Instance); tests and apps replace it with Reset.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ad_error.h"
#include "engine/ads/ad_overlay.h"
#include "engine/ads/ad_settings.h"
#include "engine/ads/ad_types.h"

namespace eng::ads {

// How a load ends. Tests queue outcomes on the network to stage cases the dice rarely give.
enum class LoadOutcome {
    Fill,        // an ad, no error
    NoFill,      // no ad, a "No fill." error
    Error,       // no ad, an internal error
    AdAndError,  // an ad and an error together (a confused service)
    Nothing,     // neither an ad nor an error
};

// One load the network was asked for, kept so tests can see what the game requested.
struct LoadRecord {
    AdFormat format = AdFormat::Rewarded;
    std::string adUnitId;
    std::set<std::string> keywords;
    double time = 0;  // network time of the request
};

struct AdState;

class AdNetwork {
public:
    // Made by Reset or std::make_shared; ads keep only a weak reference to their network.
    explicit AdNetwork(AdSettings settings = {});
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // The process's network, made with default settings on first use. Valid until the next Reset.
    static AdNetwork& Instance();
    static std::shared_ptr<AdNetwork> Current();
    // Replaces the process's network with a fresh one (clock at 0, nothing pending, new random
    // sequence). Ads of the old network become inert. Call from the engine's thread, not a callback.
    static AdNetwork& Reset(AdSettings settings = {});

    AdSettings GetSettings() const;
    // Applies to later loads and shows; out-of-range values are clamped. A different seed restarts
    // the random sequence; the same seed lets it run on.
    void SetSettings(const AdSettings& settings);
    // Decides the next loads in order, ahead of the dice (which are still rolled, two per load).
    void QueueLoadOutcome(LoadOutcome outcome);
    // The loads asked for, oldest first: the last kLoadsKept of them, so a long session does not
    // grow by its ads.
    std::vector<LoadRecord> LoadHistory() const;
    static constexpr std::size_t kLoadsKept = 1024;
    bool IsInitialized() const;

    // Called by the engine once per frame. Time never runs back: an earlier time only delivers
    // what is already due. Called from a callback (the network thread) it does nothing.
    void AdvanceTo(double seconds);
    double Now() const;
    bool IsNetworkThread() const;

    // The full-screen overlay. While an ad is on it the engine suspends the game.
    AdOverlay Overlay() const;
    bool IsShowing() const;
    double SecondsLeft() const;
    bool IsCloseAvailable() const;
    // The player pressed the close control: false (and nothing happens) before the countdown ends.
    bool PressClose();
    // The player tapped the ad itself: raises clicked. False when no ad is showing.
    bool PressAd();
    // Told of every press of the close control (true) or the ad (false) before it acts, whichever
    // network is current: a run's recording keeps them, as they never pass through the input.
    static void SetPressObserver(std::function<void(bool close)> observer);

private:
    friend class FullScreenAd;
    friend class RewardedAd;
    friend class InterstitialAd;
    friend class MobileAds;
    struct Impl;
    static void RunNetworkThread(std::shared_ptr<Impl> s);
    static void DeliverDue(Impl& s, std::unique_lock<std::mutex>& lock);

    void Initialize(std::function<void(InitializationStatus)> onInitialized);
    void StartLoad(const std::shared_ptr<AdState>& ad, const AdRequest& request,
                   std::function<void(bool withAd, std::optional<AdError> error)> complete);
    void Show(const std::shared_ptr<AdState>& ad, std::function<void(Reward)> onReward);
    bool CanShow(const AdState& ad) const;
    void Destroy(AdState& ad);
    std::optional<ResponseInfo> ResponseInfoOf(const AdState& ad) const;
    void AddHandler(AdState& ad, const std::function<void(AdState&)>& add);
    void SetVerification(AdState& ad, ServerSideVerificationOptions options);
    ServerSideVerificationOptions VerificationOf(const AdState& ad) const;

    // Shared with the thread, so a network released from inside its own callback stays whole
    // until that callback returns.
    std::shared_ptr<Impl> impl_;
    std::thread thread_;
};

}  // namespace eng::ads
