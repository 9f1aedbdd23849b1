// Reads and writes of the preference store as the game makes them every frame: a key constant
// (a plain literal, as game/run/pref_keys.h holds them) passed straight in, answered from memory,
// with the store backed by a real file so the writer thread is running.
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/prefs/pref_file.h"
#include "engine/prefs/pref_store.h"

namespace {

// The game's own keys, as the game passes them.
const std::vector<const char*> kKeys = {
    "InGameCurrency",
    "TotalGems",
    "PlayAgainCoinNum",
    "HighScore",
    "SelectedCharacter",
    "HeadStartNum",
    "ScoreBoosterNum",
    "LootBoxNum",
    "GliderUpgradeValue",
    "MagnetUpgradeValue",
    "ScoreMultiplierUpgradeValue",
    "ScoreMultiplierTakenNum",
    "MagnetTakeNum",
    "GliderTakeNum",
    "LootBoxOpenNum",
    "GemTakeNum",
    "PlayAgainTakeNum",
    "CostumeTakeNum",
    "HeadStartTakeNum",
    "ScoreBoosterTakeNum",
    "ScoreMultiplierSliderMaxValue",
    "MagnetSliderMaxValue",
    "GliderSliderMaxValue",
    "LootBoxSliderMaxValue",
    "GemSliderMaxValue",
    "PlayAgainSliderMaxValue",
    "CostumeSliderMaxValue",
    "HeadStartSliderMaxValue",
    "ScoreBoosterSliderMaxValue",
    "MissionRewardAmount",
};

class TempStore {
public:
    TempStore() {
        char pattern[] = "/tmp/trilane-prefs-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        store_ = std::make_unique<eng::PrefStore>(dir_ + "/prefs");
        for (std::size_t i = 0; i < kKeys.size(); ++i) store_->SetInt(kKeys[i], static_cast<int>(i));
        store_->SetFloat("music", 0.8f);
        store_->SetString("MapName", "SceneRoad");
        store_->Flush();
    }
    ~TempStore() {
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    eng::PrefStore& store() { return *store_; }

private:
    std::string dir_;
    std::unique_ptr<eng::PrefStore> store_;
};

void BM_PrefRead(benchmark::State& state) {
    TempStore temp;
    const eng::PrefStore& store = temp.store();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(kKeys[i]));
        if (++i == kKeys.size()) i = 0;
    }
}
BENCHMARK(BM_PrefRead);

void BM_PrefWrite(benchmark::State& state) {
    TempStore temp;
    eng::PrefStore& store = temp.store();
    std::size_t i = 0;
    int value = 1000;
    for (auto _ : state) {
        // A new value every time, so no write is skipped as unchanged.
        store.SetInt(kKeys[i], ++value);
        if (++i == kKeys.size()) i = 0;
    }
}
BENCHMARK(BM_PrefWrite);

// One write of a store of the game's size: the file, its fsync, the rename and the folder's fsync.
// The part of a change's way to the disk that the disk decides.
void BM_PrefFileReplace(benchmark::State& state) {
    TempStore temp;
    std::map<std::string, eng::PrefValue> entries;
    for (std::size_t i = 0; i < kKeys.size(); ++i) entries.emplace(kKeys[i], static_cast<int>(i));
    const std::string text = eng::PrefFile::Encode(entries), path = temp.store().path();
    for (auto _ : state) {
        std::string error = eng::PrefFile::WriteAtomically(path, text);
        if (!error.empty()) return state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_PrefFileReplace)->Unit(benchmark::kMillisecond);

// ---- the quarter-second promise, under load ----
//
// A child process writes a counter as fast as a game could (a new value every millisecond),
// noting in shared memory when it set each value. It is killed (SIGKILL) at a random moment after its first
// write is on disk; the file then says which value reached the disk, and the first value that did not says
// how old the oldest lost write was. The promise: no write older than a quarter of a second is lost. Run once
// with the machine as it is and once with three busy threads per core beside it.

constexpr int kKills = 30;
constexpr int kMaxValues = 1 << 16;
constexpr double kPromiseMs = 250;

struct Shared {
    std::atomic<int> latest;                      // the last value set
    std::atomic<std::int64_t> setAt[kMaxValues];  // steady-clock nanoseconds of each value's set
};

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

[[noreturn]] void WriteUntilKilled(const std::string& path, Shared* shared) {
    {
        eng::PrefStore store(path);
        for (int i = 1; i < kMaxValues; ++i) {
            shared->setAt[i].store(NowNs());
            store.SetInt("InGameCurrency", i);
            shared->latest.store(i);
            store.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ::_exit(0);
}

int OnDisk(const std::string& path) {
    eng::PrefFileContents file = eng::PrefFile::Read(path);
    auto it = file.entries.find("InGameCurrency");
    return it == file.entries.end() ? 0 : std::get<int>(it->second);
}

void BM_KillUnderLoad(benchmark::State& state) {
    auto* shared = static_cast<Shared*>(
        ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (shared == MAP_FAILED) return state.SkipWithError("no shared memory");
    std::atomic<bool> stop{false};
    std::vector<std::thread> load;
    const unsigned busy =
        static_cast<unsigned>(state.range(0)) * std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < busy; ++i)
        load.emplace_back([&stop] {
            while (!stop.load(std::memory_order_relaxed)) {
            }
        });
    std::mt19937 random(12345);
    std::vector<double> lostAges;  // ms, one per kill that lost a write
    int over = 0, kills = 0;
    for (auto _ : state) {
        for (int k = 0; k < kKills; ++k) {
            char pattern[] = "/tmp/trilane-prefs-kill-XXXXXX";
            const std::string dir = ::mkdtemp(pattern);
            const std::string path = dir + "/prefs";
            shared->latest.store(0);
            pid_t child = ::fork();
            if (child == 0) WriteUntilKilled(path, shared);
            // Only a child that has written counts: wait for its first value on disk.
            while (OnDisk(path) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 500000)(random)));
            const std::int64_t killedAt = NowNs();
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            ++kills;
            const int kept = OnDisk(path), latest = shared->latest.load();
            if (kept < latest) {
                double age = static_cast<double>(killedAt - shared->setAt[kept + 1].load()) / 1e6;
                lostAges.push_back(age);
                if (age > kPromiseMs) ++over;
            }
            std::filesystem::remove_all(dir);
        }
    }
    stop = true;
    for (auto& t : load) t.join();
    ::munmap(shared, sizeof(Shared));
    std::sort(lostAges.begin(), lostAges.end());
    const double oldest = lostAges.empty() ? 0 : lostAges.back();
    state.counters["kills"] = kills;
    state.counters["busy_threads"] = busy;
    state.counters["lost_median_ms"] = lostAges.empty() ? 0 : lostAges[lostAges.size() / 2];
    state.counters["lost_oldest_ms"] = oldest;
    state.counters["over_250ms"] = over;
    char label[96];
    std::snprintf(label, sizeof label, "oldest lost write %.0f ms (target <= %.0f)%s", oldest, kPromiseMs,
                  over == 0 ? "" : " MISSED");
    state.SetLabel(label);
}
// Busy threads per core: none (the machine as it is), then three.
BENCHMARK(BM_KillUnderLoad)
    ->ArgName("busy_per_core")
    ->Arg(0)
    ->Arg(3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
