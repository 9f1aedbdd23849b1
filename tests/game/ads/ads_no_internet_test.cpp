// The no-internet panel and the connectivity check, with the platform's network played by the
// test: a press with no network shows the panel (a second press restarts it), the panel hides
// after two seconds, and the check's answer decides whether a network that is up counts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/net/network.h"
#include "engine/runtime/engine.h"
#include "game/ads/ui_manager_of_ad_buttons.h"

namespace game {
namespace {

using eng::net::Network;
using eng::net::NetworkReachability;
using eng::net::WebOutcome;
using eng::net::WebResult;

// Counts the panel's activations, to tell a press that switched it off and on from one that
// left it alone.
class Activations : public eng::Behaviour {
public:
    int count = 0;
    // Runs on a switch from off to on. Build turns the panel off before EndBuild, so the count is
    // still 0 when a test starts, and the exact counts below rely on that.
    void OnEnable() override { ++count; }
};

// A request whose answer the test gives.
struct FakeRequests {
    // The requests share one owner and so one result: an answer set there reaches those still
    // running at their next poll.
    struct Request : eng::net::WebRequest {
        FakeRequests* owner;
        explicit Request(FakeRequests* o) : owner(o) {}
        ~Request() override { ++owner->released; }
        void Send() override { ++owner->sent; }
        bool IsDone() override { return owner->result.outcome != WebOutcome::InProgress; }
        WebResult Result() override { return owner->result; }
    };
    int made = 0, sent = 0, released = 0;
    std::string method;
    WebResult result;
};

// Install has to come before Build, because the scene starts a connectivity check by itself as it
// comes up. The tests then press through ui and read panel, activations and requests.
class AdsNoInternetTest : public ::testing::Test {
protected:
    void Install(NetworkReachability device, std::string url = "", bool offline = false) {
        eng::net::NetworkPlatform platform;
        platform.reachability = [device] { return device; };
        platform.makeRequest = [this](const std::string&, const std::string& method) {
            ++requests.made;
            requests.method = method;
            return std::unique_ptr<eng::net::WebRequest>(new FakeRequests::Request(&requests));
        };
        Network::Install(std::move(platform), {offline, std::move(url)});
    }
    // Wires the panel to the buttons before EndBuild, then runs one frame, enough for the check to
    // make and send its request. A second call points panel, activations and ui at a new set of
    // objects.
    void Build() {
        engine.BeginBuild();
        panel = &eng::GameObject::Create("NoInternetUI");
        activations = &panel->AddComponent<Activations>();
        panel->SetActive(false);
        ui = &eng::GameObject::Create("AdButtons").AddComponent<UIManagerOfAdButtons>();
        ui->noInternetUI = panel;
        engine.EndBuild();
        engine.Frame(1.0 / 60);
    }
    // Adding 0.5 rounds to the nearest whole frame: 1.5 s gives 90 frames and 0.6 s gives 36, even
    // if the product lands just under.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Frame(1.0 / 60);
    }
    // The installed platform holds this fixture's pointer, so it has to go before the fixture
    // does.
    void TearDown() override { Network::Reset(); }

    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    FakeRequests requests;
    eng::GameObject* panel = nullptr;
    Activations* activations = nullptr;
    UIManagerOfAdButtons* ui = nullptr;
};

TEST_F(AdsNoInternetTest, OfflineTwoPressesReshowThePanelWhichHidesTwoSecondsAfterTheLast) {
    Install(NetworkReachability::ReachableViaLocalAreaNetwork, "", /*offline=*/true);
    Build();
    ui->OnWatchAdButtonClicked();
    EXPECT_TRUE(panel->activeSelf());
    Seconds(1);
    ui->OnWatchAdButtonClicked();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(activations->count, 2) << "the second press switches the panel off and on";
    // Now 2.5 s after the first press: had its two seconds still counted, the panel would be gone.
    // The 0.6 s below brings the second press to 2.1 s, past the limit.
    Seconds(1.5);
    EXPECT_TRUE(panel->activeSelf()) << "the time starts over with the second press";
    Seconds(0.6);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(engine.log().Contains("InternetIsOkay"));
}

TEST_F(AdsNoInternetTest, OnANetworkAPressLeavesThePanelAsItWas) {
    for (auto device : {NetworkReachability::ReachableViaLocalAreaNetwork,
                        NetworkReachability::ReachableViaCarrierDataNetwork}) {
        Install(device);
        Build();
        ui->OnWatchAdButtonClicked();
        EXPECT_FALSE(panel->activeSelf());
        // Shown by the test itself, which is the one activation counted; a restart by the press
        // would make it 2.
        panel->SetActive(true);
        ui->OnWatchAdButtonClicked();
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(activations->count, 1) << "a showing panel is not restarted";
        EXPECT_EQ(engine.log().Count("InternetIsOkay"), 2);
        engine.log().Clear();
    }
}

TEST_F(AdsNoInternetTest, TheCheckLogsOneLineAndOnlyAnAnswerLetsANetworkThatIsUpCount) {
    // Nothing contacts this address: the test's makeRequest ignores it. It serves to have a check
    // made and as text in the log lines.
    const std::string url = "http://127.0.0.1:9/";
    struct Case {
        WebResult result;
        std::string line;
        // True where the press finds no usable network: a refusal or a timeout counts as no
        // internet although the device is connected.
        bool panelAfterPress;
    };
    const Case cases[] = {
        {{WebOutcome::Answered, 204, ""}, "Connectivity check: " + url + " answered (HTTP 204)", false},
        {{WebOutcome::Refused, 0, "Couldn't connect to server"},
         "Connectivity check: " + url + " refused (Couldn't connect to server)",
         true},
        {{WebOutcome::TimedOut, 0, ""}, "Connectivity check: " + url + " timed out", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Sets the counters to zero and the result back to unanswered, or the last case's answer
        // would complete the new request at once.
        requests = {};
        Install(NetworkReachability::ReachableViaLocalAreaNetwork, url);
        Build();  // the check starts with the scene
        EXPECT_EQ(requests.made, 1);
        EXPECT_EQ(requests.method, "HEAD");
        EXPECT_EQ(requests.sent, 1);
        Seconds(1);
        EXPECT_FALSE(engine.log().Contains(c.line)) << "no answer yet";
        requests.result = c.result;
        // A single frame is enough for the check to see the answer, log it and drop its request.
        engine.Frame(1.0 / 60);
        EXPECT_EQ(engine.log().Count(c.line), 1);
        EXPECT_EQ(requests.released, 1);
        ui->OnWatchAdButtonClicked();
        EXPECT_EQ(panel->activeSelf(), c.panelAfterPress);
        // Clears this case's objects so the next Build starts alone; Destroy takes effect with the
        // frame that follows.
        eng::Destroy(panel->transform().root()->gameObject());
        eng::Destroy(ui->gameObject());
        engine.Frame(1.0 / 60);
        engine.log().Clear();
    }
}

TEST_F(AdsNoInternetTest, WithoutAnAddressOrOfflineNoRequestIsMade) {
    Install(NetworkReachability::ReachableViaLocalAreaNetwork);
    Build();
    EXPECT_TRUE(
        engine.log().Contains("Connectivity check: no address set (--connectivity-url); no request made"));
    Install(NetworkReachability::ReachableViaLocalAreaNetwork, "http://127.0.0.1:9/", /*offline=*/true);
    // The scene's own check already ran in Build, so another is asked for by hand under the new
    // platform. Offline wins even though an address is set.
    ui->UpdateButtonState();
    EXPECT_TRUE(engine.log().Contains("Connectivity check: offline; no request made"));
    EXPECT_EQ(requests.made, 0);
}

TEST_F(AdsNoInternetTest, ACheckStoppedWithItsSceneReleasesItsRequest) {
    Install(NetworkReachability::ReachableViaLocalAreaNetwork, "http://127.0.0.1:9/");
    Build();
    ui->UpdateButtonState();  // several checks may run at once
    EXPECT_EQ(requests.sent, 2);
    // No answer was given, so the destroyed object is what releases both.
    eng::Destroy(ui->gameObject());
    engine.Frame(1.0 / 60);
    EXPECT_EQ(requests.released, 2);
    EXPECT_EQ(Network::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork)
        << "an unanswered check changes nothing";
}

}  // namespace
}  // namespace game
