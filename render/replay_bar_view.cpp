/*
 * Lays out, draws and hit-tests a strip of replay controls: a title over a progress track, three
 * speed buttons and an exit button. Drawing and hit-testing take their rectangles from the same
 * box functions, so a button responds where it is drawn as long as both get the same width and
 * height. Nothing is kept between calls; a hit is turned into a plain number for the caller as a
 * last step.
 */
#include "render/replay_bar_view.h"

#include <algorithm>

#include "render/mat4.h"
#include "render/touch_target.h"

namespace render {

ReplayBarView::Box ReplayBarView::Strip(float width, float height) {
    const float u = OverlayUnit(width, height);
    // The button height plus 0.2u of margin below and above, matching the 0.2u y offset of the
    // buttons.
    return {0, 0, width, TouchTarget(width, height, 1.2f * u) + 0.4f * u};
}

ReplayBarView::Box ReplayBarView::SpeedBox(int index, float width, float height) {
    const float u = OverlayUnit(width, height), side = TouchTarget(width, height, 1.2f * u);
    const float right = width - 0.2f * u - 2.2f * u;  // left of Exit
    // Counts back from the right, so index 2 sits nearest Exit. With a side of 1.2u, index 0
    // starts at width - 6.6u and index 2 ends at width - 2.6u, 0.4u short of Exit.
    return {right - (3 - index) * (side + 0.2f * u), 0.2f * u, side, side};
}

ReplayBarView::Box ReplayBarView::ExitBox(float width, float height) {
    const float u = OverlayUnit(width, height);
    return {width - 2.2f * u, 0.2f * u, 2.0f * u, TouchTarget(width, height, 1.2f * u)};
}

void ReplayBarView::Draw(const ReplayBar& bar, const ReplayBarLook& look, float width, float height,
                         DrawList& list) {
    if (!bar.showing) return;
    const float u = OverlayUnit(width, height);
    const Box strip = Strip(width, height);
    list.ui.push_back(UiItem::Rectangle(strip.x, strip.y, strip.width, strip.height, ToRgba(look.strip)));
    const std::string title = bar.over ? "Replay over" : "Replay";
    // Starting at 0.3u, this width ends the title and track 0.3u before the first speed button.
    const float textW = SpeedBox(0, width, height).x - 0.6f * u;
    list.ui.push_back(UiItem::Label(title, 0.3f * u, 0.75f * u, textW, 0.7f * u, 0.5f * u, ToRgba(look.text),
                                    HAlign::Left, VAlign::Middle));
    // How far it has played.
    list.ui.push_back(UiItem::Rectangle(0.3f * u, 0.35f * u, textW, 0.2f * u, ToRgba(look.track)));
    // Progress is expected in 0..1; it is not clamped here, so a larger value would run past the
    // track.
    list.ui.push_back(UiItem::Rectangle(0.3f * u, 0.35f * u, textW * static_cast<float>(bar.progress),
                                        0.2f * u, ToRgba(look.fill)));
    static const char* kLabels[] = {"1x", "2x", "4x"};
    // Same order as kLabels, the SpeedBox indices and the table in HitTest; change them together.
    // Any other speed highlights no button.
    static const int kSpeeds[] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        const Box b = SpeedBox(i, width, height);
        const bool chosen = bar.speed == kSpeeds[i];
        UiItem back =
            UiItem::Rectangle(b.x, b.y, b.width, b.height, ToRgba(chosen ? look.chosen : look.button));
        back.radius = 0.2f * u;
        list.ui.push_back(back);
        UiItem label =
            UiItem::Label(kLabels[i], b.x, b.y, b.width, b.height, 0.5f * u,
                          ToRgba(chosen ? look.darkText : look.text), HAlign::Center, VAlign::Middle);
        label.face = 1;
        list.ui.push_back(label);
    }
    const Box exit = ExitBox(width, height);
    UiItem back = UiItem::Rectangle(exit.x, exit.y, exit.width, exit.height, ToRgba(look.button));
    back.radius = 0.2f * u;
    list.ui.push_back(back);
    UiItem label = UiItem::Label("Exit", exit.x, exit.y, exit.width, exit.height, 0.5f * u, ToRgba(look.text),
                                 HAlign::Center, VAlign::Middle);
    label.face = 1;
    list.ui.push_back(label);
}

ReplayBarView::Hit ReplayBarView::HitTest(const ReplayBar& bar, float width, float height, float x, float y) {
    // A hidden bar takes no hits, just as Draw adds nothing for it.
    if (!bar.showing) return Hit::None;
    if (ExitBox(width, height).Contains(x, y)) return Hit::Exit;
    static const Hit kSpeeds[] = {Hit::Speed1, Hit::Speed2, Hit::Speed4};
    for (int i = 0; i < 3; ++i)
        if (SpeedBox(i, width, height).Contains(x, y)) return kSpeeds[i];
    return Hit::None;
}

// Speeds map to their own factor, Exit to 0 and no hit to -1, so callers must not treat 0 as a
// miss.
int ReplayBarView::Control(Hit hit) {
    switch (hit) {
        case Hit::Speed1:
            return 1;
        case Hit::Speed2:
            return 2;
        case Hit::Speed4:
            return 4;
        case Hit::Exit:
            return 0;
        case Hit::None:
            break;
    }
    return -1;
}

}  // namespace render
