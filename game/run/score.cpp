/*
 * Turns elapsed run time into the score. While the shared stopwatch flag is on, Update adds scaled
 * frame time to currentTime and rounds it into the static scoreCount; while it is off, the score
 * stands still but is still displayed.
 */
#include "game/run/score.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/text/number_format.h"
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
        // At multiplier 2, a frame of 0.25 s adds 0.5. The fraction stays in currentTime, so
        // rounding errors don't build up in the score.
        currentTime += eng::Time::deltaTime() * multiplier;
        // Ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
        scoreCount = eng::RoundHalfEven(static_cast<double>(currentTime));
    }
    if (scoreText) scoreText->text = std::to_string(scoreCount);
    if (multiplierText) {
        // Compared by its bits, so a change between values that print alike still reformats.
        // (memcpy: the browser build's library has no std::bit_cast.)
        std::uint32_t bits = 0;
        static_assert(sizeof bits == sizeof multiplier);
        std::memcpy(&bits, &multiplier, sizeof bits);
        // The flag forces the first formatting, when shownMultiplier_ does not yet describe a
        // formatted value.
        if (!multiplierShown_ || bits != shownMultiplier_) {
            multiplierString_ = eng::FormatGeneral(multiplier);
            shownMultiplier_ = bits;
            multiplierShown_ = true;
        }
        if (multiplierText->text != multiplierString_) multiplierText->text = multiplierString_;
    }
}

void Score::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(scoreText, "Score.scoreText");
}

}  // namespace game
