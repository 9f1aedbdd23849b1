// The Accessibility page of Settings: each option one button that shows its state and changes
// it when pressed. Everything starts as the game was made, except what the device asks for.
#include <functional>
#include <string>
#include <vector>

#include "content/menu/controls_page.h"
#include "content/menu/menu_theme.h"
#include "content/ui/landscape_place.h"
#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"
#include "game/settings/accessibility.h"

namespace content::menu {

namespace {

// ---- Everything the Accessibility page sets -----------------------------------------------------

const std::string kAccessTitle = "Accessibility";
// Upright, the rows run down from here: five options land at 520, 320, 120, -80 and -280. A sixth
// would go to -480.
constexpr float kAccessFirstRowY = 520;
constexpr float kAccessRowStep = 200;
constexpr Place kOption{0, 0, 900, 150};
constexpr int kOptionSize = 48;
// On its side: three options on the left, two on the right over Close.
constexpr std::size_t kAccessLeftOptionsSide = 3;
constexpr float kAccessFirstRowSideY = 250, kAccessRowSideStep = 220;
// Two steps below the first row is -190, level with the third option on the left. The right column
// therefore has room for two options above Close; a third would land on it.
constexpr Place kAccessCloseSide{kSideColumn, kAccessFirstRowSideY - 2 * kAccessRowSideStep, 420, 140};

using game::Accessibility;

std::string OnOff(bool on) {
    return on ? "On" : "Off";
}

// One row of the page. The name becomes the button's object name, `label` builds the text from the
// current setting, and `change` moves the setting on without touching the text.
struct Option {
    const char* name;
    std::function<std::string()> label;
    std::function<void()> change;
};

// The list is built once and never changed, so references to its entries stay valid for as long as
// the buttons use them. Its order decides the rows and, on its side, the columns.
const std::vector<Option>& Options() {
    static const std::vector<Option> options{
        {"ReducedMotion", [] { return "Reduced motion: " + OnOff(Accessibility::ReducedMotion()); },
         [] { Accessibility::SetReducedMotion(!Accessibility::ReducedMotion()); }},
        {"GameSpeed",
         [] { return "Game speed: " + std::to_string(Accessibility::GameSpeedPercent()) + " %"; },
         [] {
             // 100, 85, 70, and round again.
             const int now = Accessibility::GameSpeedPercent();
             // The first speed is the answer for the last one in the list, and also for a stored
             // value that isn't in the list at all.
             int next = Accessibility::kSpeeds[0];
             // Stops one short of the end because each match reads the entry after it: 85 gives
             // 70, while 70 finds no match and goes back to 100.
             for (std::size_t i = 0; i + 1 < std::size(Accessibility::kSpeeds); ++i)
                 if (Accessibility::kSpeeds[i] == now) next = Accessibility::kSpeeds[i + 1];
             Accessibility::SetGameSpeedPercent(next);
         }},
        {"MoreTime", [] { return "More time to decide: " + OnOff(Accessibility::MoreTime()); },
         [] { Accessibility::SetMoreTime(!Accessibility::MoreTime()); }},
        {"TapZones", [] { return "Tap zones instead of swipes: " + OnOff(Accessibility::TapZones()); },
         [] { Accessibility::SetTapZones(!Accessibility::TapZones()); }},
        {"Haptics",
         [] {
             // Asked each time the label is built, so a device default that arrives late shows at
             // the next refresh.
             return Accessibility::deviceDefaults().canVibrate
                        ? "Vibration: " + OnOff(Accessibility::Haptics())
                        : std::string("Vibration: not on this device");
         },
         [] { Accessibility::SetHaptics(!Accessibility::Haptics()); }},
    };
    return options;
}

}  // namespace

// Builds the page with one button per option, each placed for both screen orientations. A press
// changes the setting and rewrites that button's label; opening the page rewrites them all.
eng::GameObject& BuildAccessibilityPanel(eng::GameObject& canvas) {
    eng::GameObject& panel =
        Panel(canvas, "AccessibilityPanel", kAccessTitle, kPanelTitleSide, kAccessCloseSide);
    std::vector<eng::Button*> buttons;
    for (std::size_t i = 0; i < Options().size(); ++i) {
        const Option& o = Options()[i];
        Place at = kOption;
        at.y = kAccessFirstRowY - kAccessRowStep * static_cast<float>(i);
        eng::Button& b = SoundingButton(panel, o.name, at, o.label(), kOptionSize, kChooserColor);
        const bool left = i < kAccessLeftOptionsSide;
        // The same `at` is used again for the sideways layout, after the button has been made with
        // its upright place. The fourth option has index 3, so it starts the right column at 250.
        at.x = left ? -kSideColumn : kSideColumn;
        at.y = kAccessFirstRowSideY -
               kAccessRowSideStep * static_cast<float>(left ? i : i - kAccessLeftOptionsSide);
        PlaceOnSide(b.gameObject(), at);
        eng::Text* label = &LabelOf(b);
        // The option is captured by reference, which holds because Options() returns a static
        // list. The label pointer is copied, since the local variable is gone by the time of a
        // press.
        b.Bind("Accessibility.Change", [&o, label] {
            o.change();
            label->text = o.label();
        });
        buttons.push_back(&b);
    }
    // Read afresh each time the page opens (the device's defaults come after the menu is built).
    panel.AddComponent<OptionLabels>().refresh = [buttons] {
        // Button i belongs to option i because both were filled in the same order; skipping an
        // option in the loop above would shift the labels.
        for (std::size_t i = 0; i < buttons.size(); ++i) LabelOf(*buttons[i]).text = Options()[i].label();
    };
    return panel;
}

}  // namespace content::menu
