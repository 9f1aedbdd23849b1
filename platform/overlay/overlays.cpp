/*
 * Puts the ad overlay and the replay bar into a finished draw list, and routes releases back to
 * them. It keeps no state: the ad comes from the AdNetwork singleton, the replay from the watcher
 * passed in.
 */
#include "platform/overlay/overlays.h"

#include "content/ui/ui_theme.h"
#include "engine/ads/ad_network.h"
#include "platform/headless/replay_watcher.h"
#include "render/ad_overlay_view.h"
#include "render/draw_list.h"
#include "render/replay_bar_view.h"

namespace platform {

void DrawOverlays(render::DrawList& list, const headless::ReplayWatcher* replay) {
    render::AdOverlayView::Draw(eng::ads::AdNetwork::Instance().Overlay(), content::ui::kAdOverlay,
                                list.canvasWidth, list.canvasHeight, list);
    // Tested only after the ad is drawn, since an ad needs no replay.
    if (!replay) return;
    static constexpr render::ReplayBarLook kLook{content::ui::kReplayStrip,  content::ui::kReplayButton,
                                                 content::ui::kReplayChosen, content::ui::kButtonLabel,
                                                 content::ui::kAdDark,       content::ui::kReplayTrack,
                                                 content::ui::kTitleColor};
    render::ReplayBar bar{true, replay->speed(), replay->progress(), replay->over()};
    render::ReplayBarView::Draw(bar, kLook, list.canvasWidth, list.canvasHeight, list);
}

void ReleaseOnReplayBar(headless::ReplayWatcher* replay, eng::Vector2 screen, eng::Vector2 at) {
    // Speed 1, progress 0 and not over are fixed, whatever the replay is at, so hit testing must
    // not come to depend on them.
    const render::ReplayBar bar{replay != nullptr, 1, 0, false};
    const int control =
        render::ReplayBarView::Control(render::ReplayBarView::HitTest(bar, screen.x, screen.y, at.x, at.y));
    // A negative control chooses nothing; 0 is a valid one.
    if (control >= 0 && replay) replay->Choose(control);
}

void ReleaseOnAdOverlay(eng::Vector2 screen, eng::Vector2 at) {
    render::AdOverlayView::Release(eng::ads::AdNetwork::Instance(), screen.x, screen.y, at.x, at.y);
}

}  // namespace platform
