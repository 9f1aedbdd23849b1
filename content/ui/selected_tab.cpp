/*
 * Copies each page's activeSelf to its button every LateUpdate, passing over pairs with a null.
 */
#include "content/ui/selected_tab.h"

#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"

namespace content::ui {

void SelectedTab::LateUpdate() {
    for (auto& [button, page] : tabs)
        if (button && page) button->selected = page->activeSelf();
}

}  // namespace content::ui
