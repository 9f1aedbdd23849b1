#pragma once
// Fits the score panel to its text: the width follows the text, the left edge stays put.
#include "engine/core/component.h"

namespace eng {
class Text;
class RectTransform;
}  // namespace eng

namespace game {

class ScorePanelController : public eng::Behaviour {
public:
    eng::Text* scoreText = nullptr;
    float padding = 10;  // on each side of the text
    eng::RectTransform* panelRect = nullptr;

    void Awake() override;
    void Update() override;
};

}  // namespace game
