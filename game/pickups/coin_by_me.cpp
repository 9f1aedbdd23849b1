#include "game/pickups/coin_by_me.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/saturate.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "game/audio/audio_manager.h"
#include "game/pickups/coin_move_by_me.h"
#include "game/run/coin_counter.h"

namespace game {

namespace {

// Coins taken one soon after another are a row: each chimes a semitone above the one before, up
// to an octave; a pause starts the row again.
constexpr double kRowGap = 0.35;
constexpr int kRowSteps = 12;

}  // namespace

float CoinByMe::ChimePitch() {
    static double lastAt = -1e9;
    static int step = 0;
    const double now = eng::Engine::Current().time();
    step = now >= lastAt && now - lastAt <= kRowGap ? std::min(step + 1, kRowSteps) : 0;
    lastAt = now;
    return std::pow(2.0f, static_cast<float>(step) / 12.0f);
}

void CoinByMe::Start() {
    if (eng::GameObject* player = eng::GameObject::FindWithTag("Player"))
        playerTransform = &player->transform();
    coinMoveScript = GetComponent<CoinMoveByMe>();
}

void CoinByMe::OnEnable() {
    // A coin switched on again waits for a new detector touch instead of resuming its flight.
    coinMove = false;
}

void CoinByMe::OnTriggerEnter(eng::Collider& other) {
    eng::Transform* parent = other.transform().parent();
    if (parent && parent->gameObject().CompareTag("Coin detector")) {
        coinMove = true;
        return;
    }
    if (!other.gameObject().CompareTag("Player Bubble")) return;
    // A coin touched twice in one step is still one coin.
    if (gameObject().destroyPending()) return;
    if (CoinCounter::Instance)
        CoinCounter::Instance->coins = eng::SaturatingAdd(CoinCounter::Instance->coins, 1);
    if (AudioManager::instance) AudioManager::instance->PlaySound("PickUp", ChimePitch());
    eng::Destroy(gameObject());
}

void CoinByMe::Update() {
    if (coinMove) MoveTowardsPlayer();
}

void CoinByMe::MoveTowardsPlayer() {
    if (!playerTransform) return;
    eng::Transform& t = transform();
    // At the default speed of 17, a frame of 0.02 s moves the coin at most 0.34 units.
    t.SetPosition(eng::Vector3::MoveTowards(t.position(), playerTransform->position(),
                                            moveSpeed * eng::Time::deltaTime()));
}

void CoinByMe::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(playerTransform, "CoinByMe.playerTransform");
}

}  // namespace game
