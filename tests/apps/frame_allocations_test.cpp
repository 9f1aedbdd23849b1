// Heap allocations of the run-scene frame, as `trilane --headless --autopilot` runs it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/alloc_count_support.h"
#include "content/content.h"
#include "engine/audio/audio_system.h"
#include "engine/runtime/engine.h"
#include "platform/headless/headless_options.h"
#include "platform/headless/headless_runner.h"

namespace {

// What a frame did that may allocate: made or freed an object, started a sound (a pickup, a jump)
// or a timed sequence, logged a line.
struct Marks {
    std::size_t objects = 0;
    std::uint64_t lastMade = 0;
    std::size_t sounds = 0, lines = 0;
    std::uint64_t sequences = 0;
    static Marks Of(eng::Engine& e) {
        const auto& objects = e.objects();
        return {objects.size(), objects.empty() ? 0 : objects.back()->creationIndex(),
                e.audio().started().size(), e.log().entries().size(), e.coroutinesStarted()};
    }
    bool operator==(const Marks&) const = default;
};

// Blinks: a timed sequence started again and again, as the game's countdowns and flashes are.
class Blinker : public eng::Behaviour {
public:
    int blinks = 0;
    eng::Coroutine Blink() {
        co_await eng::NextFrame{};
        co_await eng::WaitForSeconds{0.05f};
        ++blinks;
    }
};

TEST(FrameAllocations, ASequenceStartedAgainReusesWhatTheLastOneHad) {
    if (!alloc_count::available()) GTEST_SKIP() << "the sanitizer's allocator is not counted";
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    auto& blinker = eng::GameObject::Create("Blinker").AddComponent<Blinker>();
    auto blinkTwice = [&] {
        for (int i = 0; i < 2; ++i) {
            blinker.StartCoroutine(blinker.Blink());
            for (int f = 0; f < 6; ++f) engine.Frame(1.0 / 60);
        }
    };
    blinkTwice();  // the first ones make what is reused
    alloc_count::Counter counter;
    blinkTwice();
    EXPECT_EQ(blinker.blinks, 4);
    EXPECT_EQ(counter.count(), 0u);
}

TEST(FrameAllocations, AnObjectMadeAgainAfterOneIsFreedReusesItsMemory) {
    if (!alloc_count::available()) GTEST_SKIP() << "the sanitizer's allocator is not counted";
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    // A coin group's shape: a parent, children with a few components each, a list of its parts.
    auto makeAndDestroy = [&] {
        auto& group = eng::GameObject::Create("Coins");
        for (int i = 0; i < 6; ++i) {
            auto& coin = eng::GameObject::Create("Coin");
            coin.transform().SetParent(&group.transform(), false);
            coin.AddComponent<Blinker>();
            coin.AddComponent<eng::Behaviour>();
        }
        eng::Destroy(group);
        engine.Frame(1.0 / 60);
        engine.Frame(1.0 / 60);
    };
    for (int i = 0; i < 3; ++i) makeAndDestroy();  // the first ones ask the heap, the engine's lists grow
    alloc_count::Counter counter;
    makeAndDestroy();
    EXPECT_EQ(counter.count(), 0u);
}

TEST(FrameAllocations, AFrameInWhichNothingStartsAllocatesNothing) {
    if (!alloc_count::available()) GTEST_SKIP() << "the sanitizer's allocator is not counted";
    for (const char* scene : {"SceneRoad", "SceneTrain"}) {
        SCOPED_TRACE(scene);
        // Five minutes for every tile to have come by once (the autopilot learns each on sight),
        // then a minute.
        constexpr std::int64_t kSettle = 18000, kFrames = 21600;
        headless::OptionsParse parsed = headless::ParseHeadlessOptions(
            {"--scene", scene, "--frames", std::to_string(kFrames), "--autopilot"}, content::SceneOrder());
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        headless::HeadlessRunner runner(parsed.options, {});
        std::optional<alloc_count::Counter> counter;
        Marks before;
        std::uint64_t total = 0;
        int quiet = 0;
        std::vector<std::int64_t> allocating;  // quiet frames that allocated anyway
        runner.afterFrame = [&](eng::Engine& e, std::int64_t frame) {
            std::uint64_t n = counter ? counter->count() : 0;
            counter.reset();
            Marks now = Marks::Of(e);
            if (frame > kSettle) {
                total += n;
                if (now == before) {
                    ++quiet;
                    if (n > 0) allocating.push_back(frame);
                }
            }
            before = now;
            counter.emplace();
        };
        runner.Run(nullptr);
        counter.reset();
        EXPECT_GT(quiet, (kFrames - kSettle) / 2) << "most frames start nothing";
        // The autopilot still learns a tile it sees for the first time, now and then a frame in which
        // nothing else starts: allow that, and nothing more.
        EXPECT_LE(allocating.size() * 1000, static_cast<std::size_t>(quiet))
            << allocating.size() << " quiet frames allocated, the first " << allocating.front();
        // Coins, bursts and their parts come and go all the time; their memory is reused.
        EXPECT_LE(total * 10, static_cast<std::uint64_t>(kFrames - kSettle))
            << total << " allocations in " << (kFrames - kSettle) << " frames";
        std::printf("%s: %.2f allocations a frame over a minute, %d of %lld frames start nothing\n", scene,
                    double(total) / (kFrames - kSettle), quiet, static_cast<long long>(kFrames - kSettle));
    }
}

}  // namespace
