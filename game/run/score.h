#pragma once
// The score is a stopwatch: while it runs, frame time weighted by the multiplier accumulates, and
// the score is that weighted time as a whole number.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Text;
}

namespace game {

class Score : public eng::Behaviour {
public:
    static eng::Ref<Score> Instance;
    // Process-wide: a reloaded run scene keeps the last run's value until the next first tap.
    static bool stopWatchActive;
    static int scoreCount;

    float currentTime = 0;
    float multiplier = 5;  // score per second of run time
    eng::Text* scoreText = nullptr;
    eng::Text* multiplierText = nullptr;

    void StartStopWatch() { stopWatchActive = true; }
    void StopStopWatch() { stopWatchActive = false; }

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace game
