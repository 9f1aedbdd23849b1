/*
 * Copies the more opaque picture's alpha onto the text each frame and picks the text from the
 * caption list by sprite name; a sprite with no entry keeps the last text.
 */
#include "content/menu/slide_caption.h"

#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"

namespace content::menu {

void SlideCaption::Awake() {
    text_ = gameObject().GetComponent<eng::Text>();
}

void SlideCaption::LateUpdate() {
    if (!text_ || !front) return;
    // The caption of whichever picture shows more.
    const eng::Image* shown = back && back->color.a > front->color.a ? back : front;
    for (const auto& [sprite, caption] : captions)
        if (sprite == shown->sprite && text_->text != caption) text_->text = caption;
    text_->color.a = shown->color.a;
}

}  // namespace content::menu
