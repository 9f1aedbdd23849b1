/*
 * Rounds the slider's value to a count of lit pips: 3 lights three, 2.5 lights two.
 */
#include "content/ui/level_pips.h"

#include "engine/ui/widgets.h"

namespace content::ui {

void LevelPips::LateUpdate() {
    if (!level) return;
    const float value = level->value();
    for (std::size_t i = 0; i < pips.size(); ++i)
        if (pips[i]) pips[i]->color = static_cast<float>(i) + 0.5f < value ? lit : dim;
}

}  // namespace content::ui
