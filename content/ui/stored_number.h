#pragma once
// Private to content/.
// Shows a stored whole number (a balance, the best score) in its object's text, as it is stored:
// looked up every frame, the text set only when the number changes.
#include <string>

#include "engine/core/component.h"

namespace eng {
class Text;
}

namespace content::ui {

class StoredNumber : public eng::Behaviour {
public:
    std::string key;  // the preference
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    eng::Text* text_ = nullptr;
    long shown_ = -1;
    bool known_ = false;
};

}  // namespace content::ui
