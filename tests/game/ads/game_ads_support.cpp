/*
 * Builds the common setting of the ads tests. SetUp installs a new ad network, ties it to the
 * engine and adds the dispatcher that brings ad events to the main thread; TearDown resets the
 * process-wide parts. A derived fixture has to call SetUp before it adds controllers. Tests then
 * move time on with Frames or RunUntil and read the log.
 */
#include "game_ads_support.h"

#include "engine/core/game_object.h"
#include "engine/core/wiring.h"
#include "game/ads/ad_network_link.h"
#include "game/ads/main_thread_dispatcher.h"

namespace game::testing {

eng::ads::AdSettings AdsEngineTest::Settings() {
    eng::ads::AdSettings s;
    s.loadLatency = 0.5;
    s.adLength = 5;
    s.autoClose = true;
    return s;
}

void AdsEngineTest::SetUp() {
    eng::Wiring::SetQuiet(true);  // each test builds only the pieces of a scene it needs
    net = &eng::ads::AdNetwork::Reset(Settings());
    AdNetworkLink::Attach(engine);
    eng::GameObject::Create("MainThreadDispatcher").AddComponent<MainThreadDispatcher>();
}

void AdsEngineTest::TearDown() {
    // Drops every pending delivery before the scene's objects go.
    eng::ads::AdNetwork::Reset();
    eng::Wiring::SetQuiet(false);
}

void AdsEngineTest::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
}

// The predicate is tested before each frame, so one that already holds costs no time. The default
// limit of 2000 frames is about 33 s.
bool AdsEngineTest::RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        engine.Frame(1.0 / 60);
    }
    return done();
}

std::vector<std::string> AdsEngineTest::Lines(std::size_t from) {
    std::vector<std::string> out;
    const auto& entries = engine.log().entries();
    for (std::size_t i = from; i < entries.size(); ++i) out.push_back(entries[i].text);
    return out;
}

std::vector<std::string> Tagged(const eng::Log& log, std::size_t from) {
    std::vector<std::string> out;
    const auto& entries = log.entries();
    for (std::size_t i = from; i < entries.size(); ++i)
        out.push_back((entries[i].level == eng::LogLevel::Error ? "E: " : "I: ") + entries[i].text);
    return out;
}

}  // namespace game::testing
