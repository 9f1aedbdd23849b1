#pragma once
// The daily run: the menu's Daily button plays today's track (the same for everyone on that UTC
// date, on the map the date picks: game/run/run_seeds.h), and each day's best daily score is kept
// in the store under "DailyBest-YYYY-MM-DD". DailyRun sits on the menu; DailyRecord in every run
// scene stores the day's best once the daily run is over.
#include <string>

#include "engine/core/component.h"

namespace game {

class DailyRun : public eng::Behaviour {
public:
    void Play();

    // The store's key for a day's best daily score.
    static std::string BestKey(const std::string& date);
};

class DailyRecord : public eng::Behaviour {
public:
    void Start() override { stored_ = false; }
    void Update() override;

private:
    bool stored_ = false;
};

}  // namespace game
