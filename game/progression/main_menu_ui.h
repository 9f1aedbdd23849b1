#pragma once
// Shows the best score, read from the store every frame.
#include "engine/core/component.h"

namespace eng {
class Text;
}

namespace game {

class MainMenuUI : public eng::Behaviour {
public:
    eng::Text* highScoreText = nullptr;  // "HighScore"

    void Update() override;
};

}  // namespace game
