/*
 * Starts the day's run from the menu and, in the run scene, stores its score once the run is over
 * if it beats the day's best.
 */
#include "game/run/daily_run.h"

#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "game/replay/ghost_race.h"
#include "game/run/game_manager.h"
#include "game/run/run_seeds.h"
#include "game/run/score.h"

namespace game {

std::string DailyRun::BestKey(const std::string& date) {
    return "DailyBest-" + date;
}

void DailyRun::Play() {
    RunSeeds::ArmDaily();
    GhostRace::ForgetRace();  // its ghost is the day's best
    // Read once, so the log and the loaded scene agree on the day.
    const std::string date = RunSeeds::dailyDate();
    eng::Engine::Current().log().Write(eng::LogLevel::Info,
                                       "daily run " + date + " on " + RunSeeds::DailyScene(date),
                                       eng::Engine::Current().frameCount());
    eng::SceneManager::LoadScene(RunSeeds::DailyScene(date));
}

void DailyRecord::Update() {
    if (stored_ || !RunSeeds::daily() || !GameManager::Instance || !GameManager::Instance->runOver()) return;
    // Set before the comparison, so the score is checked once per scene even when it is no best.
    stored_ = true;
    const std::string key = DailyRun::BestKey(RunSeeds::dailyDate());
    if (Score::scoreCount > eng::PlayerPrefs::GetInt(key, 0))
        eng::PlayerPrefs::SetInt(key, Score::scoreCount);
}

}  // namespace game
