#pragma once
// The score is a stopwatch: while it runs, frame time weighted by the multiplier accumulates, and
// the score is that weighted time as a whole number.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/wiring.h"

namespace eng {
class Text;
}

namespace game {

class Score : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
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

private:
    // The multiplier's text as last written, kept until the multiplier changes (bit for bit, so
    // -0 and 0 stay apart): writing it is a number format every frame otherwise.
    std::uint32_t shownMultiplier_ = 0;
    bool multiplierShown_ = false;
    std::string multiplierString_;
};

}  // namespace game
