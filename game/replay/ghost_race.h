#pragma once
// Which run a ghost runs beside the player's, if any: the daily run races the day's best kept
// daily run; Race this run races a kept replay on its own seed and map (and Play again races it
// again, until the menu). The "Ghost" switch in Settings turns every ghost off. Nothing a ghost
// does reaches the run: it only shows where the other run's runner was.
#include <memory>
#include <string>

#include "game/replay/ghost_path.h"

namespace game {

class ReplayShelf;

class GhostRace {
public:
    // The store's key: 1 (or unset) shows ghosts, 0 hides them.
    static constexpr const char* kSwitchKey = "Ghost";
    static bool SwitchedOn();
    static void SetSwitchedOn(bool on);

    // Where the daily run's ghost is read from (the game's kept replays; none headless).
    static void SetShelf(const ReplayShelf* shelf);
    static const ReplayShelf* shelf();

    // Race this run: arms the seed and the ghost of a replay's text and loads its map. "" or what
    // is wrong (`name` names the replay in it).
    static std::string Race(const std::string& replayText, const std::string& name);
    // Only arms them: the next run scene built races the replay (the command line's --race).
    static std::string Arm(const std::string& replayText, const std::string& name, std::string* scene);
    // The run just played, raced (the game-over panel's Race this run).
    static void RaceThisRun();
    // The menu's Daily button: its ghost is the day's best, not a raced replay.
    static void ForgetRace();

    // While a replay is watched, no ghost shows.
    static void SetWatching(bool watching);

    // The ghost of the run scene being built, or null: none asked for, none kept, switched off.
    static std::shared_ptr<const GhostPath> ForThisRun();

    // Back to the process-start state (no race, no shelf).
    static void ResetToProcessStart();
};

}  // namespace game
