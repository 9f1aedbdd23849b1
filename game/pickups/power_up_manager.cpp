/*
 * Each power-up is a coroutine that switches its effect on, waits for its duration and switches it
 * off again. The public On methods count the pickup, store the count and start that coroutine; the
 * magnet and the multiplier also keep its handle, so that their Off methods can cut the wait short
 * before a restart. The sliders only display the time: Update drains them frame by frame, while
 * the coroutine's own wait ends the effect. Start must have run first, since it reads the
 * durations and the counters.
 */
#include "game/pickups/power_up_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/saturate.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"
#include "game/audio/audio_manager.h"
#include "game/run/score.h"
#include "game/runner/player_controller_v2.h"
#include "game/schema/pref_keys.h"

namespace game {

using eng::PlayerPrefs;

namespace {

// The power-ups multiply the score rate by this while they run.
constexpr float kScoreFactor = 3;

void Play(const char* sound) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(sound);
}

void Show(eng::Slider* slider, bool on) {
    if (slider) slider->gameObject().SetActive(on);
}

void Fill(eng::Slider* slider) {
    if (slider) slider->SetValue(slider->maxValue());
}

// A power-up's last two seconds tick at every half second.
constexpr float kWarnFrom = 2.0f, kWarnEvery = 0.5f;

// A counting slider loses the frame's time; it stops counting once it is empty.
void CountDown(eng::Slider* slider, bool& counting) {
    // A hidden slider loses nothing, so its value stays put until it shows again.
    if (!slider || !counting || !slider->gameObject().activeInHierarchy()) return;
    const float before = slider->value();
    slider->SetValue(slider->value() - eng::Time::deltaTime());
    // Read back from the slider, so the marks below are tested against the value it really holds.
    const float after = slider->value();
    // The marks are 2, 1.5, 1 and 0.5. A step from 1.52 to 1.49 crosses 1.5 and ticks; landing
    // exactly on 1.5 ticks too, and the next frame does not repeat it because its starting value
    // is no longer above the mark. A long frame from 2.1 to 0.9 passes three marks but ticks once,
    // because of the break.
    for (float mark = kWarnFrom; mark > 0; mark -= kWarnEvery)
        if (before > mark && after <= mark) {
            Play("PowerWarn");
            break;
        }
    if (slider->value() <= 0) counting = false;
}

float DurationOf(const char* levelKey) {
    const int level = keys::StoredUpgradeLevel(levelKey);
    // The range limits only the log line; the duration below is looked up for whatever level was
    // stored.
    if (level >= 1 && level <= 6) eng::Debug::Log(std::to_string(level));
    return keys::UpgradeDuration(level);
}

}  // namespace

eng::Ref<PowerUpManager> PowerUpManager::Instance;

void PowerUpManager::Awake() {
    if (!Instance) Instance = this;
}

void PowerUpManager::Start() {
    // Read once here: each pickup adds to these copies and stores the result, while the texts in
    // Update show the stored numbers.
    scoreMultiplierTakenNum = PlayerPrefs::GetInt(keys::ScoreMultiplierTakenNum, 0);
    magnetTakeNum = PlayerPrefs::GetInt(keys::MagnetTakeNum, 0);
    gliderTakeNum = PlayerPrefs::GetInt(keys::GliderTakeNum, 0);

    player = eng::GameObject::FindWithTag("Player");
    playerController = player ? player->GetComponent<PlayerControllerV2>() : nullptr;
    coinDetector = eng::GameObject::FindWithTag("Coin detector");
    magnetOn = false;
    scoreMultiplierStatus = false;

    durationOnGlider = DurationOf(keys::GliderUpgradeValue);
    durationOfMagnet = DurationOf(keys::MagnetUpgradeValue);
    durationOfScoreMultiplier = DurationOf(keys::ScoreMultiplierUpgradeValue);

    const std::pair<eng::Slider*, float> sliders[] = {{gliderPowerUpSlider, durationOnGlider},
                                                      {magnetSlider, durationOfMagnet},
                                                      {scoreMultiplierSlider, durationOfScoreMultiplier}};
    for (auto [slider, duration] : sliders) {
        if (!slider) continue;
        // This maximum is also what Fill refills to, so a full slider stands for the whole
        // duration in seconds.
        slider->SetMaxValue(duration);
        slider->SetValue(duration);
    }
}

void PowerUpManager::Update() {
    if (magnetTakeNumText)
        magnetTakeNumText->text = std::to_string(PlayerPrefs::GetInt(keys::MagnetTakeNum, 0));
    if (scoreMultiplierTakenNumText)
        scoreMultiplierTakenNumText->text =
            std::to_string(PlayerPrefs::GetInt(keys::ScoreMultiplierTakenNum, 0));
    if (gliderTakeNumText)
        gliderTakeNumText->text = std::to_string(PlayerPrefs::GetInt(keys::GliderTakeNum, 0));

    CountDown(gliderPowerUpSlider, gliderSliderOn);
    CountDown(magnetSlider, magnetSliderOn);
    CountDown(scoreMultiplierSlider, scoreMultSliderOn);
}

void PowerUpManager::StopWind() {
    if (AudioManager::instance) AudioManager::instance->StopSound("GliderWind");
}

void PowerUpManager::OnDestroy() {
    // The registry outlives the run: its glider wind must not blow on into the menu.
    StopWind();
}

// Gives null when there is no detector or it has no child, so callers test the result.
// ActivateCoin asks again after its wait and holds no pointer across it.
eng::GameObject* PowerUpManager::DetectorVolume() const {
    if (!coinDetector || coinDetector->transform().childCount() == 0) return nullptr;
    return &coinDetector->transform().GetChild(0).gameObject();
}

void PowerUpManager::PlayerOnGlider() {
    gliderTakeNum = eng::SaturatingAdd(gliderTakeNum, 1);
    PlayerPrefs::SetInt(keys::GliderTakeNum, gliderTakeNum);
    StartCoroutine(GliderOn());
    Play("PowerUp");
    Play("GetGlider");
}

eng::Coroutine PowerUpManager::GliderOn() {
    gliderSliderOn = true;
    if (playerController) playerController->onGlider = true;
    Show(gliderPowerUpSlider, true);
    Play("GliderWind");
    // Everything above starts the glide and everything below undoes it, so a new effect needs a
    // line on both sides.
    co_await eng::WaitForSeconds{durationOnGlider};
    StopWind();
    if (playerController) playerController->onGlider = false;
    gliderSliderOn = false;
    // PlayerOnGlider does not refill the slider, so without this the next glide would start with
    // an empty bar.
    Fill(gliderPowerUpSlider);
    Show(gliderPowerUpSlider, false);
    eng::Debug::Log("Time up");
    Play("PowerDown");
}

void PowerUpManager::MagnetPowerOn() {
    magnetTakeNum = eng::SaturatingAdd(magnetTakeNum, 1);
    PlayerPrefs::SetInt(keys::MagnetTakeNum, magnetTakeNum);
    // The handle is kept for MagnetPowerOff, which has no other way to stop this wait.
    activateCoinRoutine = StartCoroutine(ActivateCoin());
    Play("GetMagnet");
    Fill(magnetSlider);
    Play("PowerUp");
}

eng::Coroutine PowerUpManager::ActivateCoin() {
    magnetOn = true;
    magnetSliderOn = true;
    Show(magnetSlider, true);
    if (eng::GameObject* volume = DetectorVolume(); volume && !volume->activeInHierarchy())
        volume->SetActive(true);
    co_await eng::WaitForSeconds{durationOfMagnet};
    if (eng::GameObject* volume = DetectorVolume()) volume->SetActive(false);
    magnetOn = false;
    magnetSliderOn = false;
    Show(magnetSlider, false);
    Play("PowerDown");
}

void PowerUpManager::MagnetPowerOff() {
    // The volume stays on: the next magnet's sequence takes over at once.
    StopCoroutine(activateCoinRoutine);
    // The stopped sequence never reaches the lines after its wait, so magnetOn is left as it was
    // and no power-down sound plays.
    Fill(magnetSlider);
}

void PowerUpManager::ScoreMultiplierOn() {
    scoreMultiplierTakenNum = eng::SaturatingAdd(scoreMultiplierTakenNum, 1);
    PlayerPrefs::SetInt(keys::ScoreMultiplierTakenNum, scoreMultiplierTakenNum);
    scoreMultiplyRoutine = StartCoroutine(ScoreMultiply());
    Play("GetMultiplier");
    Fill(scoreMultiplierSlider);
    Play("PowerUp");
}

eng::Coroutine PowerUpManager::ScoreMultiply() {
    scoreMultSliderOn = true;
    // Paired with the division after the wait: a multiplier of 2 becomes 6 and then 2 again. It
    // scales the current value and does not set a fixed one, so other factors are kept.
    if (Score::Instance) Score::Instance->multiplier *= kScoreFactor;
    Show(scoreMultiplierSlider, true);
    co_await eng::WaitForSeconds{durationOfScoreMultiplier};
    if (Score::Instance) Score::Instance->multiplier /= kScoreFactor;
    scoreMultiplierStatus = false;
    Show(scoreMultiplierSlider, false);
    scoreMultSliderOn = false;
    Play("PowerDown");
}

void PowerUpManager::ScoreMultiplierOff() {
    StopCoroutine(scoreMultiplyRoutine);
    // Stopping the sequence skips its own division, so it is done here. Without it a second pickup
    // would turn 1 into 3 and then 9. Call this only while the sequence is waiting, or the rate
    // drops to a third of what it was.
    if (Score::Instance) Score::Instance->multiplier /= kScoreFactor;
    Fill(scoreMultiplierSlider);
}

// Sliders, texts and the coin detector are not required here; each use of them tests for null.
void PowerUpManager::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(playerController, "PowerUpManager.playerController");
}

}  // namespace game
