/*
 * Glyphs compares the item and font address stored for a position with those passed in, and calls
 * Text::Layout on a mismatch.
 */
#include "render/text_layout_cache.h"

namespace render {

bool TextLayoutCache::SameLayout(const UiItem& a, const UiItem& b) {
    // Everything Layout reads; the colour is applied afterwards.
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
           a.fontSize == b.fontSize && a.hAlign == b.hAlign && a.vAlign == b.vAlign && a.wrap == b.wrap &&
           a.text == b.text;
}

const std::vector<GlyphQuad>& TextLayoutCache::Glyphs(std::size_t n, const UiItem& item, const Text& font) {
    if (n >= entries_.size()) entries_.resize(n + 1);
    Entry& e = entries_[n];
    // A new entry has a null font, so it can't match before its first layout.
    if (e.font == &font && SameLayout(e.item, item)) return e.glyphs;
    e.item = item;
    e.font = &font;
    e.glyphs.clear();
    font.Layout(item, e.glyphs);
    ++layouts_;
    return e.glyphs;
}

}  // namespace render
