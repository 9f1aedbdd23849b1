#pragma once
// Private to content/.
// The Controls page of Settings: each action with its two keys and two pad buttons. Pressing a
// slot waits for the next key (or pad button) and binds it there; a key another action has, or
// one the game keeps for itself, is refused with the reason; Escape (or the pad's Back) stops
// waiting. "Reset to defaults" puts every control back.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "game/settings/controls.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace content::menu {

class ControlsPage : public eng::Behaviour {
public:
    // [action][slot]: slots 0 and 1 are keys, 2 and 3 pad buttons.
    std::array<std::array<eng::Button*, 4>, game::kActionCount> slots{};
    eng::Text* status = nullptr;

    // A slot was pressed: the next key or pad button goes there.
    void Listen(game::Action a, int slot);
    void ResetToDefaults();
    // Every slot's label from the bindings.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StopListening(const std::string& said);
    bool listening_ = false;
    game::Action action_ = game::Action::Left;
    int slot_ = 0;
    std::int64_t since_ = 0;  // the frame the press on the slot came in
};

// Runs a refresh each time its panel opens.
class OptionLabels : public eng::Behaviour {
public:
    std::function<void()> refresh;
    void OnEnable() override {
        if (refresh) refresh();
    }
};

// "ControlsPanel": the page, opened from Settings.
eng::GameObject& BuildControlsPanel(eng::GameObject& canvas);
// "AccessibilityPanel": reduced motion, game speed, more time, tap zones, haptics.
eng::GameObject& BuildAccessibilityPanel(eng::GameObject& canvas);
// "ReplaysPanel": the kept runs to watch, race or download, and a replay file to open.
eng::GameObject& BuildReplaysPanel(eng::GameObject& canvas);

}  // namespace content::menu
