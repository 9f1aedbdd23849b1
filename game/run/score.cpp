#include "game/run/score.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/number_format.h"
#include "engine/ui/widgets.h"

namespace game {

eng::Ref<Score> Score::Instance;
bool Score::stopWatchActive = false;
int Score::scoreCount = 0;

void Score::Awake() {
    if (!Instance) Instance = this;
}

void Score::Start() {
    currentTime = 0;
    scoreCount = 0;
}

void Score::Update() {
    if (stopWatchActive) {
        currentTime += eng::Time::deltaTime() * multiplier;
        scoreCount = eng::RoundHalfEven(static_cast<double>(currentTime));
    }
    if (scoreText) scoreText->text = std::to_string(scoreCount);
    if (multiplierText) multiplierText->text = eng::FormatGeneral(multiplier);
}

}  // namespace game
