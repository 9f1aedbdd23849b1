#pragma once
// Private to content/.
// A page made for a phone held upright, laid out again on a screen wider than tall: what lies in
// its top part goes to a left column and the rest to a right column, each centred, side by side
// (the canvas then scales from its landscape reference, so targets and text stay large). Upright
// again, everything goes back to where it was made. Widgets anchored to an edge or a corner stay
// there; pages filling this one (a shop's tab page) count their contents as its own.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace eng {
class RectTransform;
}

namespace content::ui {

// The canvases' reference on their side: two upright halves (1080 wide each) beside each other.
inline constexpr eng::Vector2 kLandscapeReference{2160, 1080};

class LandscapeLayout : public eng::Behaviour {
public:
    // Upright, what lies above this height (canvas units from the page's centre) goes left; with
    // autoSplit, the cut between two items that makes the taller column shortest.
    float split = 0;
    bool autoSplit = true;
    // A column taller than the page, less this room at its top and foot, has its places drawn
    // closer together to fit.
    float edgeMargin = 30;
    // The columns' centres lie this far left and right of the page's centre.
    float columnOffset = 540;
    // A card behind everything (a panel's box): on its side it spans both columns.
    eng::RectTransform* box = nullptr;
    // Room kept round the columns inside the box.
    float boxMargin = 60;

    void OnEnable() override;
    void Update() override;
    // Lays the page out for the screen now (only when the orientation changed since the last time).
    void Apply();

private:
    struct Item {
        eng::RectTransform* rect;
        eng::Vector2 position, size;  // as made, upright
    };
    void Gather(eng::GameObject& page);
    float ParentHeight() const;
    float low_[2] = {}, high_[2] = {};
    std::vector<Item> items_;
    Item box_{};
    bool gathered_ = false;
    int laidOut_ = 0;  // 0 none yet, 1 upright, 2 on its side
};

}  // namespace content::ui
