/*
 * Spends a stored head start on a timed glide, or opens a buy panel when none is left. Update
 * copies the stored count into headStartNum while the button shows, and HeadStartGo decides from
 * that copy. Buying and the ad reward both end in HeadStartReward, which adds one to the copy and
 * spends it at once through HeadStartGo. While the panel is open, Update holds the run paused, and
 * closing it hands over to the timer.
 */
#include "game/boosters/head_start.h"

#include <cstdint>

#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"
#include "game/audio/audio_manager.h"
#include "game/run/game_state_manager.h"
#include "game/run/score.h"
#include "game/run/timer.h"
#include "game/runner/player_controller_v2.h"
#include "game/schema/pref_keys.h"
#include "game/settings/accessibility.h"

namespace game {

using eng::PlayerPrefs;

eng::Ref<HeadStart> HeadStart::instance;

void HeadStart::Awake() {
    if (!instance) instance = this;
}

void HeadStart::Start() {
    player = eng::GameObject::FindWithTag("Player");
    playerController = player ? player->GetComponent<PlayerControllerV2>() : nullptr;
}

void HeadStart::Update() {
    if (headStartButton && headStartButton->isActiveAndEnabled()) {
        headStartNum = PlayerPrefs::GetInt(keys::HeadStartNum, 0);
        // Zero or less reads "GET", the same limit at which HeadStartGo opens the panel instead of
        // starting a flight.
        if (headStartNumberText)
            headStartNumberText->text = headStartNum <= 0 ? "GET" : std::to_string(headStartNum);
    }
    if (headStartBuyPanel && headStartBuyPanel->activeInHierarchy()) {
        // Set again on every frame the panel is active, so resuming the run requires hiding the
        // panel first.
        GameStateManager::Instance().SetState(GameState::Paused);
        Score::stopWatchActive = false;
        if (headStartBuyButton)
            headStartBuyButton->interactable = PlayerPrefs::GetInt(keys::InGameCurrency, 0) >= buyPrice;
    }
}

void HeadStart::HeadStartGo() {
    if (headStartNum <= 0) {
        if (headStartBuyPanel) headStartBuyPanel->SetActive(true);
        return;
    }
    {
        // The lower stock and the higher use count are written as one transaction, so neither is
        // stored without the other.
        PlayerPrefs::Transaction use;
        --headStartNum;
        PlayerPrefs::SetInt(keys::HeadStartNum, headStartNum);
        PlayerPrefs::AddInt(keys::HeadStartTakeNum, 1);
    }
    StartCoroutine(HeadStartOn());
    if (headStartButton) headStartButton->gameObject().SetActive(false);
}

eng::Coroutine HeadStart::HeadStartOn() {
    // A flight started at game time 12 gives 32 here, matching the wait below.
    flightEndsAt = eng::Engine::Current().time() + kFlightSeconds;
    if (playerController) playerController->onGlider = true;
    co_await eng::WaitForSeconds{kFlightSeconds};
    if (playerController) playerController->onGlider = false;
}

void HeadStart::BuyHeadStart() {
    // The price and the head start it pays for reach the disk together.
    PlayerPrefs::Transaction purchase;
    // Widened before the minus sign, since negating the lowest int would overflow.
    PlayerPrefs::AddInt(keys::InGameCurrency, -static_cast<std::int64_t>(buyPrice));
    Accessibility::Pulse();
    AudioManager::Play("Purchase");
    HeadStartReward();
}

void HeadStart::HeadStartReward() {
    // Lifts the count above zero so that HeadStartGo takes its spending branch: from 0 it goes to
    // 1 and back to 0, leaving the stored stock at 0.
    ++headStartNum;
    HeadStartGo();
    if (headStartBuyPanel) headStartBuyPanel->SetActive(false);
    if (Timer::Instance) Timer::Instance->StartTimer();
}

void HeadStart::CloseHeadStartBuyPanel() {
    if (headStartBuyPanel) headStartBuyPanel->SetActive(false);
    if (Timer::Instance) Timer::Instance->StartTimer();
}

void HeadStart::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(headStartButton, "HeadStart.headStartButton")
        .Require(headStartBuyPanel, "HeadStart.headStartBuyPanel")
        .Require(playerController, "HeadStart.playerController");
}

}  // namespace game
