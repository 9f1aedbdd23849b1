#pragma once
// Private to content/.
// The notice a player sees on the menu and in a run while their progress is not reaching the
// disk: "Progress is not being saved: <reason>", shown until a write succeeds.
#include <string>

#include "engine/core/component.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace content::menu {

class SaveNotice : public eng::Behaviour {
public:
    static constexpr const char* kPrefix = "Progress is not being saved: ";
    eng::GameObject* strip = nullptr;  // shown while the store has a problem
    eng::Text* text = nullptr;
    void Update() override;

private:
    std::string shown_;
};

// Adds the notice to a screen's canvas, last, so it lies over everything and lets every press
// through.
SaveNotice& MakeSaveNotice(eng::GameObject& canvas);

}  // namespace content::menu
