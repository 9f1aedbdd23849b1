/*
 * Start puts up the first picture and launches an endless coroutine. Each round waits, fades the
 * front image out, loads the next picture into the back image, fades that in and swaps the two
 * pointers, so the next round runs the same code with the roles exchanged.
 */
#include "game/progression/image_transition.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"

namespace game {

void ImageTransition::Start() {
    if (sprites.empty()) {
        eng::Debug::LogError("No sprites assigned!");
        return;
    }
    if (frontImage) frontImage->sprite = sprites[static_cast<std::size_t>(currentIndex)];
    ++currentIndex;
    StartCoroutine(Slideshow());
}

eng::Coroutine ImageTransition::Slideshow() {
    while (true) {
        co_await eng::WaitForSecondsRealtime{transitionDuration};
        // One fade, then the other: out with the picture on show, in with the next.
        for (int step = 0; step < 2; ++step) {
            if (step == 1) {
                // With three pictures Start shows 0, then come 1 and 2, and an index of 3 wraps to
                // 0.
                if (currentIndex >= static_cast<int>(sprites.size())) currentIndex = 0;
                if (backImage) backImage->sprite = sprites[static_cast<std::size_t>(currentIndex)];
                ++currentIndex;
            }
            eng::Image* image = step == 0 ? frontImage : backImage;
            const float target = step == 0 ? 0.0f : 1.0f;
            if (!image) continue;
            const float start = image->color.a;
            float t = 0;
            while (t < fadeDuration) {
                image->color.a = start + (target - start) * std::clamp(t / fadeDuration, 0.0f, 1.0f);
                co_await eng::NextFrame{};
                t += eng::Time::deltaTime();
            }
            // The loop ends without drawing the final value, so it is set here; a fadeDuration of
            // 0 becomes a plain cut.
            image->color.a = target;
        }
        std::swap(frontImage, backImage);
    }
}

void ImageTransition::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(backImage, "ImageTransition.backImage").Require(frontImage, "ImageTransition.frontImage");
}

}  // namespace game
