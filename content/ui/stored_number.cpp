/*
 * Compares the stored number, 0 when unset, with the last one written to the text.
 */
#include "content/ui/stored_number.h"

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/widgets.h"

namespace content::ui {

void StoredNumber::Awake() {
    text_ = gameObject().GetComponent<eng::Text>();
}

void StoredNumber::OnEnable() {
    // Makes LateUpdate write the text again on each enabling, even if the number is unchanged.
    known_ = false;
    LateUpdate();
}

void StoredNumber::LateUpdate() {
    const long value = eng::PlayerPrefs::GetInt(key, 0);
    if (!text_ || (known_ && value == shown_)) return;
    known_ = true;
    shown_ = value;
    text_->text = std::to_string(value);
}

}  // namespace content::ui
