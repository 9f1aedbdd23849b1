// Loading through the simulated network: latency, fill and errors, threads, determinism.
#include "engine/ads/ad_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <thread>

#include "ads_support.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/mobile_ads.h"
#include "engine/ads/rewarded_ad.h"

namespace eng::ads {
namespace {

// What a load's completion delivered. The call count tells a missing completion from a repeated
// one, and ad and error are kept apart because a completion may carry both or neither.
struct LoadResult {
    int calls = 0;
    std::shared_ptr<RewardedAd> ad;
    std::optional<LoadAdError> error;
};

// The callback holds a reference, so the result must outlive any completion still pending. It is
// filled in on the network thread, and the tests read it after AdvanceTo has returned.
RewardedAd::LoadCallback Into(LoadResult& r) {
    return [&r](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error) {
        ++r.calls;
        r.ad = std::move(ad);
        r.error = std::move(error);
    };
}

// The network is shared by the process, so each test ends by replacing it; otherwise its settings,
// clock and pending loads would reach the next test.
class AdsNetworkTest : public ::testing::Test {
protected:
    void TearDown() override { AdNetwork::Reset(); }
};

// The load is requested at 2.0 with a latency of 0.5, so it is due at exactly 2.5: nothing may
// arrive at 2.49. The handle returned at once is the same object the callback later receives, but
// it can't be shown until then.
TEST_F(AdsNetworkTest, LoadCompletesAfterTheLatencyAndNotBefore) {
    AdSettings settings;
    settings.loadLatency = 0.5;
    AdNetwork& net = AdNetwork::Reset(settings);
    net.AdvanceTo(2.0);

    LoadResult r;
    auto handle = RewardedAd::Load("unit-coin", AdRequest{}.AddKeyword("runner"), Into(r));
    EXPECT_FALSE(handle->CanShowAd());
    EXPECT_FALSE(handle->GetResponseInfo());

    net.AdvanceTo(2.49);
    EXPECT_EQ(r.calls, 0);
    net.AdvanceTo(2.5);
    ASSERT_EQ(r.calls, 1);
    ASSERT_TRUE(r.ad);
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.ad, handle);
    EXPECT_TRUE(r.ad->CanShowAd());
    auto info = r.ad->GetResponseInfo();
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->responseId.empty());
    EXPECT_NE(info->ToString().find("unit-coin"), std::string::npos);

    net.AdvanceTo(10);
    EXPECT_EQ(r.calls, 1) << "a completion is delivered once";

    auto loads = net.LoadHistory();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].adUnitId, "unit-coin");
    EXPECT_EQ(loads[0].keywords, std::set<std::string>{"runner"});
    // The history records when the load was requested, not the 2.5 at which it completed.
    EXPECT_DOUBLE_EQ(loads[0].time, 2.0);
}

// The step to 1 after 3 must be ignored. Had the clock gone back, the load would have been due at
// 1.5 and would already have arrived by 3.4; counted from 3 with the default latency, it arrives
// at 3.5.
TEST_F(AdsNetworkTest, TimeNeverRunsBack) {
    AdNetwork& net = AdNetwork::Reset();
    net.AdvanceTo(3);
    net.AdvanceTo(1);
    EXPECT_DOUBLE_EQ(net.Now(), 3);
    LoadResult r;
    RewardedAd::Load("unit", AdRequest{}, Into(r));
    net.AdvanceTo(3.4);
    EXPECT_EQ(r.calls, 0) << "latency counts from the latest time, not the earlier one passed";
    net.AdvanceTo(3.5);
    EXPECT_EQ(r.calls, 1);
}

// One way for a load to end. An empty staged value leaves the outcome to the two rates, and an
// empty expectCode means no error may be delivered. The ad and the code are expected
// independently, since staged outcomes can combine them freely.
struct OutcomeCase {
    const char* name;
    double fillRate;
    double errorRate;
    std::optional<LoadOutcome> staged;
    std::string adUnitId;
    bool expectAd;
    std::optional<int> expectCode;
};

void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << c.name;
}

class AdsLoadOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {
protected:
    void TearDown() override { AdNetwork::Reset(); }
};

TEST_P(AdsLoadOutcomeTest, CompletionCarriesTheOutcome) {
    const OutcomeCase& c = GetParam();
    AdSettings settings;
    settings.fillRate = c.fillRate;
    settings.errorRate = c.errorRate;
    AdNetwork& net = AdNetwork::Reset(settings);
    // Queued before the first load, which is the one that uses it up.
    if (c.staged) net.QueueLoadOutcome(*c.staged);

    // Several loads, so a rate of 0 or 1 is seen to hold rather than to happen once.
    for (int i = 0; i < 20; ++i) {
        LoadResult r;
        auto handle = RewardedAd::Load(c.adUnitId, AdRequest{}, Into(r));
        // Steps by exactly the latency, so each load completes within its own pass, while its
        // result is still in scope.
        net.AdvanceTo(net.Now() + settings.loadLatency);
        ASSERT_EQ(r.calls, 1);
        EXPECT_EQ(bool(r.ad), c.expectAd);
        // The handle exists even when the load fails, so it must agree with the callback on
        // whether there is an ad to show.
        EXPECT_EQ(handle->CanShowAd(), c.expectAd);
        ASSERT_EQ(r.error.has_value(), c.expectCode.has_value());
        if (r.error) {
            EXPECT_EQ(r.error->code, *c.expectCode);
            EXPECT_FALSE(r.error->message.empty());
            EXPECT_NE(r.error->ToString().find(r.error->message), std::string::npos);
        }
        if (c.staged) break;  // a staged outcome decides one load only
    }
}

constexpr int kNoFill = static_cast<int>(LoadErrorCode::NoFill);
constexpr int kInternal = static_cast<int>(LoadErrorCode::InternalError);
constexpr int kInvalid = static_cast<int>(LoadErrorCode::InvalidRequest);

// The rows also fix the precedence: an empty unit id fails although the fill rate is 1, an error
// rate of 1 wins over a fill rate of 1, and a staged fill wins over an error rate of 1. The names
// become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsLoadOutcomeTest,
    ::testing::Values(OutcomeCase{"FillAlways", 1, 0, {}, "unit", true, {}},
                      OutcomeCase{"FillNever", 0, 0, {}, "unit", false, kNoFill},
                      OutcomeCase{"ErrorAlwaysBeatsFill", 1, 1, {}, "unit", false, kInternal},
                      OutcomeCase{"ErrorAlwaysWithoutFill", 0, 1, {}, "unit", false, kInternal},
                      OutcomeCase{"EmptyUnitId", 1, 0, {}, "", false, kInvalid},
                      OutcomeCase{"StagedNoFill", 1, 0, LoadOutcome::NoFill, "unit", false, kNoFill},
                      OutcomeCase{"StagedAdAndError", 1, 0, LoadOutcome::AdAndError, "unit", true, kInternal},
                      OutcomeCase{"StagedNothing", 1, 0, LoadOutcome::Nothing, "unit", false, {}},
                      OutcomeCase{"StagedFillBeatsDice", 0, 1, LoadOutcome::Fill, "unit", true, {}}),
    [](const auto& test) { return std::string(test.param.name); });

// Follows four callbacks, namely initialisation, load, opened and closed, and checks that they all
// arrive on one thread that is not the caller's. With autoClose and a length of 1, the ad shown at
// 0.5 closes by itself at 1.5, so no user action is needed for the last one.
TEST_F(AdsNetworkTest, CallbacksRunOnTheNetworkThread) {
    AdSettings settings;
    settings.adLength = 1;
    settings.autoClose = true;
    AdNetwork& net = AdNetwork::Reset(settings);
    const auto caller = std::this_thread::get_id();

    std::set<std::thread::id> seen;
    int onNetworkThread = 0, calls = 0;
    auto note = [&] {
        ++calls;
        seen.insert(std::this_thread::get_id());
        if (AdNetwork::Instance().IsNetworkThread()) ++onNetworkThread;
        // Waiting for time from inside a callback would deadlock; it must simply return.
        AdNetwork::Instance().AdvanceTo(1000);
    };

    MobileAds::Initialize([&](InitializationStatus s) {
        EXPECT_TRUE(s.ready);
        note();
    });
    // Initialisation waits for no latency, so a step to time 0 is enough to have it delivered.
    net.AdvanceTo(0);
    EXPECT_TRUE(net.IsInitialized());

    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::Load("unit", AdRequest{},
                         [&](std::shared_ptr<InterstitialAd> a, std::optional<LoadAdError>) {
                             ad = a;
                             note();
                         });
    // The settings above leave the latency alone, so this step relies on the default being no more
    // than 0.5.
    net.AdvanceTo(net.Now() + 0.5);
    ASSERT_TRUE(ad);
    ad->OnAdFullScreenContentOpened(note);
    ad->OnAdFullScreenContentClosed(note);
    ad->Show();
    net.AdvanceTo(net.Now() + 1);

    EXPECT_EQ(calls, 4);
    EXPECT_EQ(onNetworkThread, 4);
    ASSERT_EQ(seen.size(), 1u) << "one network thread delivers everything";
    EXPECT_NE(*seen.begin(), caller);
    EXPECT_FALSE(net.IsNetworkThread());
    EXPECT_LT(net.Now(), 1000) << "AdvanceTo from a callback must not move time";
}

// A frame script: loads at set frames, reloads from inside completions (as the game's handlers do),
// shows what loaded. Returns everything that was delivered, with its time.
std::vector<std::string> PlayScript(uint64_t seed) {
    AdSettings settings;
    settings.seed = seed;
    settings.fillRate = 0.6;
    settings.errorRate = 0.2;
    settings.loadLatency = 0.3;
    settings.adLength = 0.5;
    settings.autoClose = true;
    AdNetwork& net = AdNetwork::Reset(settings);

    std::vector<std::string> trace;
    std::vector<std::shared_ptr<RewardedAd>> ready;
    // A std::function, because the callback has to call load again by name. The unit is copied
    // since the parameter is gone by the time the completion arrives; everything else is captured
    // by reference and must last until the network is reset.
    std::function<void(std::string)> load = [&](std::string unit) {
        RewardedAd::Load(
            unit, AdRequest{}, [&, unit](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> e) {
                trace.push_back(
                    std::to_string(AdNetwork::Instance().Now()) + " " + unit + " " +
                    (ad ? ad->GetResponseInfo()->responseId : "error " + std::to_string(e->code)));
                if (ad) {
                    // Runs on the network thread, while the script below uses the same list
                    // between its calls to AdvanceTo.
                    ready.push_back(ad);
                } else if (trace.size() < 60) {
                    load(unit);  // retry straight from the network thread
                }
            });
    };
    // Covers four seconds at 60 frames each. A load starts every 20 frames, 12 in all, with the
    // unit number going 0, 2, 1 and round again. Every 30 frames the newest loaded ad is shown,
    // which matches the ad length of half a second.
    for (int frame = 0; frame < 240; ++frame) {
        if (frame % 20 == 0) load("unit-" + std::to_string(frame % 3));
        if (frame % 30 == 0 && !ready.empty()) {
            auto ad = ready.back();
            ready.pop_back();
            ad->OnAdFullScreenContentClosed([&trace] { trace.push_back("closed"); });
            ad->Show([&trace](Reward r) { trace.push_back("reward " + r.type); });
        }
        // Computed from the frame number rather than summed up, so rounding errors don't build up
        // and each run asks for identical times.
        net.AdvanceTo(frame / 60.0);
    }
    for (auto& ad : ready) ad->Destroy();
    AdNetwork::Reset();  // drops the completions still pending, which point at this frame's locals
    return trace;
}

// The load entries contain their delivery time, so equal traces mean equal timing as well as equal
// order and outcome. The script starts 12 loads itself; more than 12 entries show that retries,
// rewards or closings were recorded too.
TEST_F(AdsNetworkTest, SameSeedSameDeliveries) {
    auto first = PlayScript(42);
    auto second = PlayScript(42);
    EXPECT_EQ(first, second);
    EXPECT_GT(first.size(), 12u);
    EXPECT_NE(PlayScript(7), first) << "the seed drives the outcomes";
}

// Writes 32 load outcomes as a string of 1s and 0s, once undisturbed and once with the latency
// changed before load 10. If SetSettings restarted the random sequence, the second string would
// begin again from its first outcome at that point and the two would differ.
TEST_F(AdsNetworkTest, ChangingSettingsKeepsTheRandomSequence) {
    auto outcomes = [](bool tweak) {
        AdSettings settings;
        settings.fillRate = 0.5;
        AdNetwork& net = AdNetwork::Reset(settings);
        std::string seen;
        for (int i = 0; i < 32; ++i) {
            if (tweak && i == 10) {
                settings.loadLatency = 0.1;  // same seed: the sequence goes on
                net.SetSettings(settings);
            }
            seen += testing::LoadRewardedNow(net) ? '1' : '0';
        }
        return seen;
    };
    EXPECT_EQ(outcomes(false), outcomes(true));
}

// Each case spoils one field of otherwise default settings, so the message can only be about that
// field. NaN is among them because every ordered comparison with it is false, so a plain test for
// a negative length would let it through.
TEST_F(AdsNetworkTest, SettingProblemsNameTheSetting) {
    struct Case {
        void (*spoil)(AdSettings&);
        const char* word;
    };
    const Case cases[] = {
        {[](AdSettings& s) { s.fillRate = 1.5; }, "fill rate"},
        {[](AdSettings& s) { s.errorRate = -0.1; }, "error rate"},
        {[](AdSettings& s) { s.loadLatency = -1; }, "load latency"},
        {[](AdSettings& s) { s.adLength = std::nan(""); }, "ad length"},
    };
    EXPECT_EQ(AdSettings{}.Problem(), "");
    for (const Case& c : cases) {
        AdSettings s;
        c.spoil(s);
        EXPECT_NE(s.Problem().find(c.word), std::string::npos) << s.Problem();
    }
    // A network given such values still behaves: rates clamp, so fill 1.5 always fills.
    AdSettings wild;
    wild.fillRate = 1.5;
    wild.loadLatency = -3;
    AdNetwork& net = AdNetwork::Reset(wild);
    EXPECT_TRUE(testing::LoadRewardedNow(net));
}

}  // namespace
}  // namespace eng::ads
