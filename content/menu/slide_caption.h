#pragma once
// Private to content/.
// The how-to-play slideshow's caption: says what the picture showing shows, and fades with it.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace content::menu {

class SlideCaption : public eng::Behaviour {
public:
    eng::Image* front = nullptr;                                // the slideshow's front picture
    eng::Image* back = nullptr;                                 // and the one fading in behind it
    std::vector<std::pair<std::string, std::string>> captions;  // picture name, what it says
    void Awake() override;
    void LateUpdate() override;

private:
    eng::Text* text_ = nullptr;
};

}  // namespace content::menu
