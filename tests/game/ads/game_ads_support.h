#pragma once
// An engine tied to a fresh simulated ads network, with the main-thread queue in its scene: the
// setting every ads controller of the game runs in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/runtime/engine.h"

namespace game::testing {

class AdsEngineTest : public ::testing::Test {
protected:
    // Defaults for these tests: quick loads, a five-second ad that closes by itself.
    static eng::ads::AdSettings Settings();

    void SetUp() override;
    void TearDown() override;

    void Frames(int n, double dt = 1.0 / 60);
    // Frames of 1/60 s until the predicate holds; false after the limit.
    bool RunUntil(const std::function<bool()>& done, int limit = 2000);
    // The log's texts from index `from` on, in order.
    std::vector<std::string> Lines(std::size_t from = 0);
    std::size_t LogSize() { return engine.log().entries().size(); }

    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    eng::ads::AdNetwork* net = nullptr;
};

// The log from index `from` on, each line tagged with its level: "I: Loading rewarded ad.", "E: ...".
std::vector<std::string> Tagged(const eng::Log& log, std::size_t from = 0);

}  // namespace game::testing
