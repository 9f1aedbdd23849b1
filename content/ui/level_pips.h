#pragma once
// Private to content/.
// A level shown as a row of pips: those up to the level lit, the rest dim. Reads the level from
// a slider (its value), so whatever moves the slider moves the pips.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace eng {
class Image;
class Slider;
}  // namespace eng

namespace content::ui {

class LevelPips : public eng::Behaviour {
public:
    eng::Slider* level = nullptr;
    std::vector<eng::Image*> pips;
    eng::Color lit{1, 1, 1, 1}, dim{1, 1, 1, 0.2f};
    void LateUpdate() override;
};

}  // namespace content::ui
