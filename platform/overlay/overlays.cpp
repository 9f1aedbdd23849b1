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
    if (!replay) return;
    static constexpr render::ReplayBarLook kLook{content::ui::kReplayStrip,  content::ui::kReplayButton,
                                                 content::ui::kReplayChosen, content::ui::kButtonLabel,
                                                 content::ui::kAdDark,       content::ui::kReplayTrack,
                                                 content::ui::kTitleColor};
    render::ReplayBar bar{true, replay->speed(), replay->progress(), replay->over()};
    render::ReplayBarView::Draw(bar, kLook, list.canvasWidth, list.canvasHeight, list);
}

}  // namespace platform
