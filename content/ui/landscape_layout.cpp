/*
 * Splits a page's centred widgets into two columns when the canvas is landscape and puts them back
 * when it is not. The first Apply that finds a canvas records the places through Gather; later
 * layouts start from those records, not from current positions, so turning back and forth adds up
 * no drift. OnEnable and Update both call Apply, which returns early while the orientation is the
 * one already laid out.
 */
#include "content/ui/landscape_layout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace content::ui {

namespace {

bool Centred(const eng::RectTransform& r) {
    return r.anchorMin.x == 0.5f && r.anchorMin.y == 0.5f && r.anchorMax.x == 0.5f && r.anchorMax.y == 0.5f;
}

bool Fills(const eng::RectTransform& r) {
    return r.anchorMin.x == 0 && r.anchorMin.y == 0 && r.anchorMax.x == 1 && r.anchorMax.y == 1 &&
           r.sizeDelta.x == 0 && r.sizeDelta.y == 0 && r.anchoredPosition.x == 0 && r.anchoredPosition.y == 0;
}

}  // namespace

float LandscapeLayout::ParentHeight() const {
    const auto* rt = GetComponent<eng::RectTransform>();
    return rt ? rt->CanvasRect().height : 1080.0f;
}

void LandscapeLayout::Gather(eng::GameObject& page) {
    for (eng::Transform* c : page.transform().children()) {
        auto* rt = c->gameObject().GetComponent<eng::RectTransform>();
        // The box is kept out of the columns; Apply sizes it round them.
        if (!rt || rt == box) continue;
        if (Fills(*rt)) {
            // A page over this one, made in the same frame: its contents are laid out with ours,
            // unless it lays itself out.
            if (!c->gameObject().GetComponent<LandscapeLayout>()) Gather(c->gameObject());
        } else if (Centred(*rt)) {
            items_.push_back({rt, rt->anchoredPosition, rt->sizeDelta});
        }
    }
}

void LandscapeLayout::OnEnable() {
    // Forces a fresh layout on enabling, even for the same orientation.
    laidOut_ = 0;
    Apply();
}

void LandscapeLayout::Update() {
    Apply();
}

void LandscapeLayout::Apply() {
    eng::Canvas* canvas = eng::Canvas::Of(gameObject());
    if (!canvas) return;
    const bool side = canvas->Landscape(eng::Engine::Current().ui().screenSize);
    if (laidOut_ == (side ? 2 : 1)) return;
    // Must come before the first move, since these places are what upright restores. Without a
    // canvas nothing is recorded and the next frame tries again.
    if (!gathered_) {
        gathered_ = true;
        Gather(gameObject());
        if (box) box_ = {box, box->anchoredPosition, box->sizeDelta};
    }
    laidOut_ = side ? 2 : 1;
    if (!side) {
        for (const Item& i : items_) i.rect->anchoredPosition = i.position, i.rect->sizeDelta = i.size;
        if (box) box->anchoredPosition = box_.position, box->sizeDelta = box_.size;
        return;
    }
    // Where to cut: between two items, so that the taller column is as short as it can be.
    auto extent = [&](float cut, int column, float& low, float& high) {
        low = 1e9f, high = -1e9f;
        for (const Item& i : items_)
            if ((i.position.y >= cut ? 0 : 1) == column) {
                low = std::min(low, i.position.y - i.size.y / 2);
                high = std::max(high, i.position.y + i.size.y / 2);
            }
        return high > low ? high - low : 0.0f;
    };
    float cut = split, best = 1e9f;
    if (autoSplit) {
        // Three items 100 tall at 300, 0 and -300: the cuts give tallest columns of 700, 400 and
        // 400, and the first 400 wins, leaving the top item alone on the left.
        for (const Item& i : items_) {
            const float candidate = i.position.y + 0.5f;  // just above this item: it goes right
            const float tallest =
                std::max(extent(candidate, 0, low_[0], high_[0]), extent(candidate, 1, low_[1], high_[1]));
            if (tallest < best) best = tallest, cut = candidate;
        }
    }
    // The search overwrote low_ and high_ for each candidate, so both columns are measured again
    // for the chosen cut.
    float tallest = 0, wide = 0;
    for (int column = 0; column < 2; ++column)
        tallest = std::max(tallest, extent(cut, column, low_[column], high_[column]));
    // Taller than the screen: the column's places draw closer together (their sizes stay).
    const float room = ParentHeight() - 2 * edgeMargin;
    // Room of 1020 and a column 1360 tall give 0.75, so an item 200 above its column's centre
    // lands at 150.
    const float squeeze = tallest > room && tallest > 0 ? room / tallest : 1;
    for (const Item& i : items_) {
        const int column = i.position.y >= cut ? 0 : 1;
        const float centre = (low_[column] + high_[column]) / 2;
        i.rect->anchoredPosition = {i.position.x + (column == 0 ? -columnOffset : columnOffset),
                                    (i.position.y - centre) * squeeze};
        i.rect->sizeDelta = i.size;
        wide = std::max(wide, std::abs(i.position.x) + i.size.x / 2);
    }
    tallest = std::min(tallest, room);
    const float wide0 = wide, wide1 = wide;
    if (box) {
        box->anchoredPosition = {0, 0};
        // With an offset of 540, a widest reach of 400 and a margin of 60, the width is 1080 + 800
        // + 60 = 1940.
        box->sizeDelta = {2 * columnOffset + 2 * std::max(wide0, wide1) + boxMargin, tallest + 2 * boxMargin};
    }
}

}  // namespace content::ui
