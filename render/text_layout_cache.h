#pragma once
// Private to render/.
// Laid-out glyphs of the frame's labels, kept from one frame to the next: a label is laid out
// again only when its text, size, rect or alignment changed, so a steady screen lays out nothing.
#include <cstddef>
#include <vector>

#include "render/draw_list.h"
#include "render/text.h"

namespace render {

class TextLayoutCache {
public:
    // The glyphs of the frame's n-th text item (in draw order), laid out with `font` if the item
    // differs from the n-th of the last frame. Valid until the next call for the same n.
    const std::vector<GlyphQuad>& Glyphs(std::size_t n, const UiItem& item, const Text& font);
    // Layouts done so far (for tests and the stats).
    long layouts() const { return layouts_; }

private:
    struct Entry {
        UiItem item;
        const Text* font = nullptr;
        std::vector<GlyphQuad> glyphs;
    };
    static bool SameLayout(const UiItem& a, const UiItem& b);
    std::vector<Entry> entries_;
    long layouts_ = 0;
};

}  // namespace render
