#pragma once
// A picture slideshow: each picture shows for a while, fades out, and the next fades in.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/wiring.h"

namespace eng {
class Image;
}

namespace game {

class ImageTransition : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    eng::Image* frontImage = nullptr;
    eng::Image* backImage = nullptr;
    std::vector<std::string> sprites;  // picture names, shown in order
    float transitionDuration = 3;      // seconds on screen (real time)
    float fadeDuration = 1;            // seconds of each fade (game time)
    int currentIndex = 0;              // the next picture

    void Start() override;

private:
    eng::Coroutine Slideshow();
};

}  // namespace game
