// Reads and writes of the preference store as the game makes them every frame: eng::PlayerPrefs
// with a key constant (a plain literal, as game/schema/pref_keys.h holds them) passed straight in,
// answered from memory, with the store backed by a real file so the writer thread is running.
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
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/side_by_side.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_file.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "game/schema/pref_keys.h"

namespace {

using Clock = std::chrono::steady_clock;

// No write older than this is lost when the game is killed (BM_KillUnderLoad).
constexpr double kPromiseMs = 250;

bool IsFloatKey(std::string_view k) {
    return k == game::keys::Music || k == game::keys::SFX;
}
bool IsStringKey(std::string_view k) {
    return k == game::keys::MapName;
}

// The game's fixed keys, as the game passes them (game/schema/pref_keys.h: plain literals).
std::vector<const char*> IntKeys() {
    std::vector<const char*> keys;
    for (const char* k : game::keys::AllFixedKeys)
        if (!IsFloatKey(k) && !IsStringKey(k)) keys.push_back(k);
    return keys;
}

// An engine whose store is backed by a real file (so the writer thread is running), holding every
// fixed key as the game stores it.
class TempStore {
public:
    TempStore() {
        char pattern[] = "/tmp/trilane-prefs-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        store_ = std::make_unique<eng::PrefStore>(dir_ + "/prefs");
        engine_.SetPrefs(store_.get());
        int i = 0;
        for (const char* k : game::keys::AllFixedKeys) {
            if (IsFloatKey(k))
                eng::PlayerPrefs::SetFloat(k, 0.8f);
            else if (IsStringKey(k))
                eng::PlayerPrefs::SetString(k, "SceneRoad");
            else
                eng::PlayerPrefs::SetInt(k, ++i);
        }
        store_->Flush();
    }
    ~TempStore() {
        engine_.SetPrefs(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    eng::PrefStore& store() { return *store_; }

private:
    eng::Engine engine_{std::make_unique<eng::VirtualClock>()};
    std::string dir_;
    std::unique_ptr<eng::PrefStore> store_;
};

// The least a read can cost: a hash map of the same keys, looked up by the same constants.
struct PlainMap {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> values;
    explicit PlainMap(const std::vector<const char*>& keys) {
        int i = 0;
        for (const char* k : keys) values.emplace(k, ++i);
    }
    int Get(std::string_view key, int def) const {
        auto it = values.find(key);
        return it == values.end() ? def : it->second;
    }
};

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Every fixed key read with the getter of its type, as the game reads it (eng::PlayerPrefs through
// the running engine), in turns with the plain map's reads of the int keys.
void BM_PrefRead(benchmark::State& state) {
    TempStore temp;
    const std::vector<const char*> keys = IntKeys();
    PlainMap plain(keys);
    std::vector<double> ours, map;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const char* k : keys)
            benchmark::DoNotOptimize(eng::PlayerPrefs::GetInt(k, game::keys::IntDefault));
        auto t1 = Clock::now();
        for (const char* k : keys) benchmark::DoNotOptimize(plain.Get(k, game::keys::IntDefault));
        auto t2 = Clock::now();
        const double n = static_cast<double>(keys.size());
        state.SetIterationTime(Seconds(t0, t1));
        ours.push_back(Seconds(t0, t1) / n);
        map.push_back(Seconds(t1, t2) / n);
    }
    // The float and string keys, read as the game reads them, once each for the record.
    benchmark::DoNotOptimize(eng::PlayerPrefs::GetFloat(game::keys::Music, 0.0f));
    benchmark::DoNotOptimize(eng::PlayerPrefs::GetString(game::keys::MapName, "SceneRoad"));
    const double read = bench::Median(ours) * 1e9, least = bench::Median(map) * 1e9;
    state.counters["read_ns"] = read;
    state.counters["plain_map_ns"] = least;
    bench::Row row = bench::MakeRow(
        "preference read as the game makes it (eng::PlayerPrefs::GetInt, a key constant, the store on a "
        "file)",
        read, "ns", 50);
    row.detail = "a plain hash map of the same " + std::to_string(keys.size()) +
                 " keys, looked up by the same " + "constants: " + bench::Number(least) + " ns (" +
                 bench::Number(least > 0 ? read / least : 0) + "×); medians of " +
                 std::to_string(ours.size()) + " rounds of every key";
    bench::Report(row);
}
BENCHMARK(BM_PrefRead)->UseManualTime();

void BM_PrefWrite(benchmark::State& state) {
    TempStore temp;
    const std::vector<const char*> keys = IntKeys();
    std::vector<double> times;
    int value = 1000;
    for (auto _ : state) {
        // A new value every time, so no write is skipped as unchanged.
        auto t0 = Clock::now();
        for (const char* k : keys) eng::PlayerPrefs::SetInt(k, ++value);
        auto t1 = Clock::now();
        state.SetIterationTime(Seconds(t0, t1));
        times.push_back(Seconds(t0, t1) / static_cast<double>(keys.size()));
    }
    const double write = bench::Median(times) * 1e9;
    state.counters["write_ns"] = write;
    bench::Row row = bench::MakeRow(
        "preference write as the game makes it (eng::PlayerPrefs::SetInt, a new value; the writer thread "
        "does the "
        "disk)",
        write, "ns", 200);
    row.detail = "medians of " + std::to_string(times.size()) + " rounds of every int key";
    bench::Report(row);
}
BENCHMARK(BM_PrefWrite)->UseManualTime();

// One write of a store of the game's size: the file, its fsync, the rename and the folder's fsync.
// The part of a change's way to the disk that the disk decides. A change waits at most the write
// interval and one write: for the quarter-second promise below, a write may take what is left.
void BM_PrefFileReplace(benchmark::State& state) {
    TempStore temp;
    std::map<std::string, eng::PrefValue> entries;
    int i = 0;
    for (const char* k : game::keys::AllFixedKeys) entries.emplace(k, ++i);
    const std::string text = eng::PrefFile::Encode(entries), path = temp.store().path();
    std::vector<double> times;
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::string error = eng::PrefFile::WriteAtomically(path, text);
        times.push_back(Seconds(t0, Clock::now()) * 1000);
        if (!error.empty()) return state.SkipWithError(error.c_str());
    }
    std::sort(times.begin(), times.end());
    const double budget = static_cast<double>(kPromiseMs - eng::PrefStore::kWriteInterval.count());
    bench::Row row =
        bench::MakeRow("one replace of the preference file (write, fsync, rename, the folder's fsync)",
                       bench::Median(times), "ms", budget);
    row.detail = "the slowest of " + std::to_string(times.size()) + " " + bench::Number(times.back()) +
                 " ms; the median, against what the quarter-second promise leaves after the write interval";
    bench::Report(row);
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
    bench::Row row =
        bench::MakeRow(std::string("the oldest write lost when a process changing a value every ") +
                           "millisecond is killed at a random moment, " + std::to_string(kills) + " kills, " +
                           std::to_string(state.range(0)) + " busy threads per core beside it",
                       oldest, "ms", kPromiseMs);
    row.detail = std::to_string(lostAges.size()) + " kills lost a write, the median lost " +
                 bench::Number(lostAges.empty() ? 0 : lostAges[lostAges.size() / 2]) + " ms old; " +
                 std::to_string(over) + " over the target";
    bench::Report(row);
}

// Busy threads per core: none (the machine as it is), then three.
BENCHMARK(BM_KillUnderLoad)
    ->ArgName("busy_per_core")
    ->Arg(0)
    ->Arg(3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
