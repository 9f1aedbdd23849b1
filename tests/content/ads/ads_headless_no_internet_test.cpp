// The no-internet panel and the connectivity check through `trilane --headless`, against servers
// on 127.0.0.1 that answer, refuse and never answer, and with --offline. The watch-an-ad button
// pressed is the continue offer's, with no ad to fill it, so the panel is all that happens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/desktop_network.h"
#include "tests/support/local_http_server.h"
#include "tests/support/run_support.h"

namespace content {
namespace {

using testsupport::Json;
using testsupport::LocalHttpServer;
using testsupport::RunResult;
using testsupport::RunTrilane;

// The panel's path as the dump's snapshots list it, matched whole by ActiveIn.
const std::string kPanel = "Canvas/NoInternetUI";

std::vector<std::string> OfflineArgs(std::vector<std::string> more) {
    std::vector<std::string> args{"--scene", "SceneRoad", "--seed", "7", "--ad-fill", "0"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The result points into run.dump, so `run` has to outlive it, and the caller must have asserted
// the dump first. The fallback is static because it too is returned by reference.
const Json& SnapshotAt(const RunResult& run, long long frame) {
    for (const Json& s : (*run.dump)["snapshots"].items())
        if (s["frame"].AsInt() == frame) return s;
    static const Json none;
    return none;
}

// False stands both for an inactive object and for a path the snapshot doesn't list.
bool ActiveIn(const Json& snapshot, const std::string& path) {
    for (const Json& o : snapshot["objects"].items())
        if (o["path"].AsString() == path) return o["active"].AsBool();
    return false;
}

class AdsHeadlessNoInternetTest : public ::testing::Test {
protected:
    // The frame of the first crash of this seed, running straight ahead.
    void SetUp() override {
        RunResult plain = RunTrilane(OfflineArgs({"--frames", "1200"}), "10 tap\n");
        ASSERT_EQ(plain.exitCode, 0) << plain.err;
        for (const Json& s : (*plain.dump)["sounds"].items())
            if (s["name"].AsString() == "GameOver") {
                crash = s["frame"].AsInt();
                break;
            }
        ASSERT_GT(crash, 10);
    }
    // A click pressed in frame `f` acts on its release, in frame f + 1.
    std::string Press(long long f) {
        return std::to_string(f) + " click @UIManagerOfAdButtons.OnWatchAdButtonClicked\n";
    }

    long long crash = -1;
};

TEST_F(AdsHeadlessNoInternetTest, TheCheckAgainstALocalServerDecidesThePanel) {
    const bool deviceUp = platform::InterfaceReachability() != eng::net::NetworkReachability::NotReachable;
    struct Case {
        LocalHttpServer::Mode mode;
        std::string outcome;  // the log line after the address
        bool panel;
    };
    const Case cases[] = {
        {LocalHttpServer::Mode::Answering, " answered (HTTP 204)", !deviceUp},
        {LocalHttpServer::Mode::Refusing, " refused (Failed to connect to 127.0.0.1 port ", true},
        {LocalHttpServer::Mode::Silent, " timed out", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        LocalHttpServer server(c.mode);
        const long long press = crash + 10;
        RunResult run =
            RunTrilane(OfflineArgs({"--connectivity-url", server.Url(), "--frames", std::to_string(press + 2),
                                    "--dump-at", std::to_string(press + 2)}),
                       "10 tap\n" + Press(press));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_TRUE(run.dump) << run.dumpError;
        const std::string line = "Connectivity check: " + server.Url() + c.outcome;
        int checks = 0;
        for (const std::string& l : run.LogTexts())
            if (l.rfind("Connectivity check: ", 0) == 0) {
                ++checks;
                EXPECT_EQ(l.substr(0, line.size()), line);
            }
        EXPECT_EQ(checks, 1);
        if (c.mode != LocalHttpServer::Mode::Refusing) {
            EXPECT_EQ(server.Requests(), 1);
            EXPECT_EQ(server.FirstRequestLine(), "HEAD / HTTP/1.1");
        }
        EXPECT_EQ(ActiveIn(SnapshotAt(run, press + 2), kPanel), c.panel);
        EXPECT_EQ(run.LogContains("InternetIsOkay"), !c.panel);
    }
}

TEST_F(AdsHeadlessNoInternetTest, OfflineTwoPressesReshowThePanelAndItHidesTwoSecondsAfterTheLast) {
    const long long first = crash + 5, second = crash + 35;
    // Acting a frame after each press, the panel would hide 120 frames later.
    const long long wouldHaveHidden = first + 1 + 125, hides = second + 1 + 121;
    RunResult run = RunTrilane(
        OfflineArgs({"--offline", "--frames", std::to_string(hides), "--dump-at", std::to_string(first + 1),
                     "--dump-at", std::to_string(wouldHaveHidden), "--dump-at", std::to_string(hides)}),
        "10 tap\n" + Press(first) + Press(second));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.dump) << run.dumpError;
    EXPECT_TRUE(run.LogContains("Connectivity check: offline; no request made"));
    EXPECT_TRUE(ActiveIn(SnapshotAt(run, first + 1), kPanel));
    EXPECT_TRUE(ActiveIn(SnapshotAt(run, wouldHaveHidden), kPanel)) << "the second press restarted it";
    EXPECT_FALSE(ActiveIn(SnapshotAt(run, hides), kPanel));
    EXPECT_FALSE(run.LogContains("InternetIsOkay"));
}

TEST(AdsHeadlessOptionsTest, TheConnectivityAddressMustBeHttpOrHttps) {
    // Other schemes, no scheme at all, no host, and a space in the host: each must end with exit
    // code 2 and an error that quotes the address as given.
    for (const std::string bad :
         {"ftp://127.0.0.1/", "file:///etc/passwd", "127.0.0.1", "http://", "http:// x"}) {
        SCOPED_TRACE(bad);
        RunResult run = RunTrilane({"--frames", "1", "--connectivity-url", bad});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("--connectivity-url: '" + bad + "' is not an http:// or https:// address"),
                  std::string::npos)
            << run.err;
    }
    // Leaving the option out is no error. No script is passed, so the log line has to come without
    // any press, within two frames.
    RunResult plain = RunTrilane({"--frames", "2"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_TRUE(
        plain.LogContains("Connectivity check: no address set (--connectivity-url); no request made"));
}

// Offline, a loaded simulated ad still shows and pays: its success takes the failure notice away,
// so "No internet connection" never lies over the reward popup or the run the ad continued.
TEST(AdsHeadlessNoInternetSuccessTest, AnAdThatPaysTakesTheNoticeAway) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* script;
        const char* shown;  // what the success shows, or "" for nothing to check
    };
    const Case cases[] = {
        {"the shop's coin ad",
         {"--scene", "Menu", "--frames", "356"},
         "40 click @MainMenuUpdated.EnableStorePanel\n50 click @ButtonManager.ShowCoinRewardedAd\n",
         "Canvas/RewardPanelOfGems"},
        {"the continue offer's ad",
         {"--scene", "SceneRoad", "--seed", "1", "--frames", "910"},
         "10 tap\n600 mouse down 540 750\n600 mouse up 540 750\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        args.push_back("--offline");
        RunResult run = RunTrilane(args, c.script);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_TRUE(run.dump) << run.dumpError;
        ASSERT_TRUE(run.LogContains("Rewarded ad granted a reward: 10 coins") ||
                    run.LogContains("Rewarded the user with a coin."));
        if (*c.shown) {
            ASSERT_TRUE(ActiveIn(*run.dump, c.shown));
        }
        EXPECT_FALSE(ActiveIn(*run.dump, kPanel)) << "a failure shown over a success";
    }
}

}  // namespace
}  // namespace content
