// The single-threaded forms of the ads network, the preference writer and the sound making (the
// browser build's only forms) against the threaded ones: the same run gives the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_support.h"

namespace {

using testsupport::ReadFile;

struct FormOutcome {
    int status = -1;
    std::string dump, prefs;
};

FormOutcome RunWith(const testsupport::TempDir& dir, const std::string& tag, bool threads,
                    std::vector<std::string> args, const std::string& script) {
    const std::string prefs = dir.File(tag + ".prefs");
    args.insert(args.end(), {"--prefs", prefs});
    if (!threads) ::setenv("TRILANE_NO_THREADS", "1", 1);
    testsupport::RunResult r = testsupport::RunTrilane(args, script);
    ::unsetenv("TRILANE_NO_THREADS");
    return {r.exitCode, r.dumpText, ReadFile(prefs)};
}

// The first line where two texts differ, to keep a failure readable.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream sa(a), sb(b);
    std::string la, lb;
    for (int line = 1;; ++line) {
        la.clear();
        lb.clear();
        bool moreA = static_cast<bool>(std::getline(sa, la)), moreB = static_cast<bool>(std::getline(sb, lb));
        if (!moreA && !moreB) return "";
        if (la != lb) return "line " + std::to_string(line) + ": '" + la + "' vs '" + lb + "'";
    }
}

TEST(SingleThreadedForms, RunsWithAdsAndStoredProgressGiveTheSameDumpAndFile) {
    testsupport::TempDir dir;
    struct Case {
        std::vector<std::string> args;
        std::string script;
        std::string storedKey;  // proof that the run wrote to the store, when it does
    } cases[] = {
        // The autopilot plays while ads load in the background.
        {{"--scene", "SceneRoad", "--frames", "2400", "--autopilot", "--seed", "11", "--ad-latency", "0.3"},
         "",
         ""},
        // A crash, a continue bought with a rewarded ad, a second crash, and coins banked.
        {{"--scene", "SceneTrain", "--frames", "1500", "--seed", "4", "--ad-length", "1"},
         "10 tap\n230 click @RewardedAdInMainGame.ShowAd\n",
         "InGameCurrency"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const std::string tag = "run" + std::to_string(n++);
        FormOutcome threaded = RunWith(dir, tag + "-threads", true, c.args, c.script);
        FormOutcome single = RunWith(dir, tag + "-single", false, c.args, c.script);
        ASSERT_EQ(threaded.status, 0);
        ASSERT_EQ(single.status, 0);
        ASSERT_FALSE(threaded.dump.empty());
        if (!c.storedKey.empty()) {
            ASSERT_NE(threaded.prefs.find(c.storedKey), std::string::npos);
        }
        EXPECT_EQ(FirstDifference(single.dump, threaded.dump), "");
        EXPECT_EQ(single.prefs, threaded.prefs);
    }
}

}  // namespace
