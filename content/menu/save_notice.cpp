#include "content/menu/save_notice.h"

#include <algorithm>

#include "content/menu/menu_theme.h"
#include "content/ui/landscape_place.h"
#include "engine/core/game_object.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"

namespace content::menu {

namespace {

// Canvas units, reference 1080x1920: a thin strip along the bottom edge, clear of the controls.
constexpr Place kStrip{0, -930, 1080, 60};
constexpr Place kNoticeStripSide{0, 30, 1080, 60, {0.5f, 0}};  // on its side: along the bottom edge too
constexpr Place kLabel{0, 0, 1040, 60};
constexpr eng::Color kStripColor{0.55f, 0.08f, 0.08f, 0.85f};
constexpr eng::Color kTextColor{1, 1, 1, 1};
constexpr int kFontSize = 30;
constexpr int kSmallestFont = 14;  // a long reason shrinks to fit the strip, down to this

}  // namespace

void SaveNotice::Update() {
    // Both pointers are filled in after the component is added, so an unconnected notice does
    // nothing.
    if (!strip || !text) return;
    const std::string& problem = eng::Engine::Current().prefs().saveProblem();
    if (problem.empty()) {
        if (strip->activeSelf()) strip->SetActive(false);
        shown_.clear();
        return;
    }
    if (problem != shown_) {
        shown_ = problem;
        text->text = kPrefix + problem;
        // Back to full size before measuring, or a short reason following a long one would keep
        // the reduced size.
        text->fontSize = kFontSize;
        float width = text->preferredWidth();
        // Scales the size by the overflow: a text 1300 wide gets 30 * 1040 / 1300 = 24. The cast
        // rounds down, so rounding does not push it past the label.
        if (width > kLabel.width)
            text->fontSize = std::max(kSmallestFont, static_cast<int>(kFontSize * kLabel.width / width));
    }
    if (!strip->activeSelf()) strip->SetActive(true);
}

SaveNotice& MakeSaveNotice(eng::GameObject& canvas) {
    eng::GameObject& holder = MakeFill(canvas, "SaveNotice");
    auto& notice = holder.AddComponent<SaveNotice>();
    eng::Image& back = MakeImage(holder, "Strip", kStrip, kStripColor);
    back.raycastTarget = false;
    PlaceOnSide(back.gameObject(), kNoticeStripSide);
    notice.strip = &back.gameObject();
    notice.text = &MakeText(*notice.strip, "Text", kLabel, "", kFontSize, kTextColor);
    notice.strip->SetActive(false);
    return notice;
}

}  // namespace content::menu
