#pragma once
// Private to content/.
// Marks which of a row of tabs is open: each tab button shows itself selected exactly while its page
// is active.
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace content::ui {

class SelectedTab : public eng::Behaviour {
public:
    std::vector<std::pair<eng::Button*, eng::GameObject*>> tabs;  // a tab and its page
    void LateUpdate() override;
};

}  // namespace content::ui
