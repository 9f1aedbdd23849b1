#pragma once
// Private to content/.
// A soft tick ("ButtonHover") when the mouse comes to rest over another button that can be
// pressed: on a desktop the pointer finds its way round a screen by ear as well as by eye. A touch
// never hovers, so phones never hear it. Sits on the sound registry, which lasts the whole game.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Button;
}

namespace content {

class HoverSound : public eng::Behaviour {
public:
    void LateUpdate() override;

private:
    eng::Ref<eng::Button> last_;
};

}  // namespace content
