/*
 * Sets the panel's width each frame to the text's preferred width plus padding on both sides: a
 * text 80 wide with padding 10 gives 100.
 */
#include "game/run/score_panel_controller.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

namespace game {

void ScorePanelController::Awake() {
    panelRect = GetComponent<eng::RectTransform>();
}

void ScorePanelController::Update() {
    if (!panelRect || !scoreText) return;
    panelRect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal,
                                         scoreText->preferredWidth() + 2 * padding);
    panelRect->pivot.x = 0;
}

}  // namespace game
