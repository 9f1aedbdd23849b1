// Reads and writes of the preference store as the game makes them every frame: a key constant
// (a plain literal, as game/run/pref_keys.h holds them) passed straight in, answered from memory,
// with the store backed by a real file so the writer thread is running.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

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

}  // namespace
