#pragma once
// Where each run's track comes from. Every run takes a seed of its own and seeds the track's
// generator (the engine's random source) with it as its scene is built, so what came before it
// (menu visits, earlier runs, an interstitial's chance) never shifts the track:
// - the process has a base seed: --seed N, else 1 headless and a fresh one at every launch of the
//   window or the page;
// - run k of the process plays base for k = 0 and a seed mixed from base and k after that;
// - the daily run plays the same track for everyone on a UTC date: a seed and a map taken from
//   the date alone. Play again after it plays the day's track again; the menu ends it;
// - a race (Race this run) plays a kept run's seed again, Play again too, until the menu.
// The interstitial's one-in-N chance draws from a generator of its own, seeded from the base.
#include <cstdint>
#include <string>

#include "engine/core/random.h"

namespace game {

class RunSeeds {
public:
    static void SetBase(std::uint64_t seed);
    static std::uint64_t base();
    // A fresh base for a launch of the window or the page (not reproducible, on purpose).
    static std::uint64_t FreshBase();

    // The date the daily run is of: today in UTC, unless SetToday said otherwise (--date, which
    // the command line checks is a real date).
    static std::string Today();
    static void SetToday(const std::string& yyyyMmDd);
    static std::uint64_t DailySeed(const std::string& date);
    static const char* DailyScene(const std::string& date);  // "SceneRoad" or "SceneTrain"

    // The menu's Daily run button: the next run scene plays today's track (on today's map).
    static void ArmDaily();
    // Race this run: the next run scenes play this seed (a kept run's), until the menu.
    static void ArmRace(std::uint64_t seed);
    static bool racing() { return racing_; }
    // A run scene is being built: seeds the track's generator for it. Returns the seed.
    static std::uint64_t BeginRun();
    // Another kind of scene is being built (the menu, a shop): a daily run is over.
    static void LeaveRuns();

    static std::uint64_t runSeed() { return runSeed_; }  // the current (last begun) run's
    static bool daily() { return daily_; }               // the current run is the daily run
    static std::int64_t runsBegun() { return runsBegun_; }
    static const std::string& dailyDate() { return dailyDate_; }

    // The interstitial's chance, apart from the track.
    static eng::RandomSource& chance() { return chance_; }

    // Everything above, to set aside and put back (a replay watched in the middle of a session).
    struct State {
        std::uint64_t base = 1, runSeed = 1;
        std::int64_t runsBegun = 0;
        bool armed = false, daily = false;
        std::string today, dailyDate;
        eng::RandomSource chance;
        bool racing = false;
        std::uint64_t raceSeed = 0;
    };
    static State Save();
    static void Restore(const State& s);

    // The process-start state (base 1, no run yet, no date set): see game/run/process_state.h.
    static void ResetToProcessStart();

private:
    static std::uint64_t base_, runSeed_;
    static std::int64_t runsBegun_;
    static bool armed_, daily_, racing_;
    static std::uint64_t raceSeed_;
    static std::string today_, dailyDate_;
    static eng::RandomSource chance_;
};

}  // namespace game
