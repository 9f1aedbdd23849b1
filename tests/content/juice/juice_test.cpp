// What makes a run feel alive, in a real run scene: coins flying to the counter, a pickup's burst
// and ring, the glow while a power-up runs, dust on landing, the view widening in a glide, a
// mission counter's flash and the confetti of a purchase; each toned down or off with reduced
// motion. All of it drawing only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/hud/run_scene_support.h"
#include "content/juice/landing_dust.h"
#include "content/juice/mission_flash.h"
#include "content/juice/pickup_burst.h"
#include "content/juice/power_up_glow.h"
#include "content/juice/sound_confetti.h"
#include "content/juice/speed_view.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/input_state.h"
#include "engine/input/key_code.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/audio/audio_manager.h"
#include "game/pickups/magnet.h"
#include "game/pickups/power_up_manager.h"
#include "game/runner/player_controller_v2.h"
#include "game/settings/accessibility.h"

namespace {

using eng::ParticleKind;

// Each test runs twice, with full and with reduced motion, the parameter going into the
// preferences before the scene loads. A test provokes an effect through the game itself (a coin or
// pickup put in the runner's way, a key, a power-up call, a sound) and then looks for its
// particles. One-shot effects turn up as new objects found by name, while the glow, the mission
// flash and the confetti live on objects already in the scene. Names such as "Coin sparkle" and
// the particle kinds are therefore part of what the tests hold fixed.
class JuiceTest : public content::testing::RunSceneTest, public ::testing::WithParamInterface<bool> {
protected:
    bool Reduced() const { return GetParam(); }
    void Prepare() override { SetPref("ReducedMotion", Reduced() ? 1 : 0); }

    // Scans the engine's list afresh and skips objects no longer alive. The pointers hold only
    // while those objects live, so call it again after running frames.
    std::vector<eng::GameObject*> Named(const std::string& name) {
        std::vector<eng::GameObject*> out;
        for (eng::GameObject* g : engine.objects())
            if (g->IsAlive() && g->name == name) out.push_back(g);
        return out;
    }
    // One object can carry several particle systems, as the pickup's burst and ring do, so the
    // kind picks among them. Null when there is none of that kind.
    static const eng::ParticleSystem* Effect(const eng::GameObject& g, ParticleKind kind) {
        for (const auto& c : g.components())
            if (auto* ps = dynamic_cast<const eng::ParticleSystem*>(c.get()); ps && ps->kind == kind)
                return ps;
        return nullptr;
    }
    // A pickup as the tiles make one, just ahead of the runner: a trigger, its model, the burst
    // before the component that takes it.
    eng::GameObject& MagnetAhead() {
        auto& pickup = eng::GameObject::Create("Magnet");
        eng::Vector3 at = Runner()->transform().position();
        // At the sphere's own height the 0.8 radius reaches from 0.3 behind the runner's position
        // to 1.3 ahead of it, so the two meet at once.
        pickup.transform().SetPosition({at.x, at.y + 1, at.z + 0.5f});
        auto& volume = pickup.AddComponent<eng::SphereCollider>();
        volume.isTrigger = true;
        volume.radius = 0.8f;
        eng::GameObject::Create("Model").transform().SetParent(&pickup.transform(), false);
        pickup.AddComponent<content::juice::PickupBurst>();
        pickup.AddComponent<game::Magnet>();
        return pickup;
    }
    content::juice::PowerUpGlow& Glow() { return *Runner()->GetComponent<content::juice::PowerUpGlow>(); }
};

TEST_P(JuiceTest, ACoinTakenFliesFromItsPlaceToTheCounterUnlessMotionIsReduced) {
    Tap();
    Frames(5);
    eng::GameObject* coin = nullptr;
    // The last match wins, and which coin it is does not matter since it is moved next. A coin
    // under a switched-off parent is passed over.
    for (eng::GameObject* g : engine.objects())
        if (g->IsAlive() && g->name == "Coin" && g->activeInHierarchy()) coin = g;
    ASSERT_TRUE(coin);
    const eng::Vector3 at = Runner()->transform().position();
    coin->transform().SetPosition({at.x, at.y + 1, at.z + 0.3f});
    // The short limit of 10 frames ties the sparkle to the coin just placed, where the default
    // would leave time to reach others.
    ASSERT_TRUE(RunUntil([&] { return !Named("Coin sparkle").empty(); }, 10));
    const eng::ParticleSystem* flight = Effect(*Named("Coin sparkle")[0], ParticleKind::Flight);
    // The sparkle still appears with reduced motion; only the flight is left out, so the rest of
    // the test does not apply.
    if (Reduced()) {
        EXPECT_FALSE(flight);
        return;
    }
    ASSERT_TRUE(flight);
    const eng::Rect icon =
        Find("Canvas/InGameStuff/CoinsIcon")->GetComponent<eng::RectTransform>()->ScreenRect();
    EXPECT_NEAR(flight->to.x, icon.center().x, 0.5f);
    EXPECT_NEAR(flight->to.y, icon.center().y, 0.5f);
    // From where the runner is on the screen: the lower middle.
    const eng::Vector2 screen = engine.ui().screenSize;
    EXPECT_GT(flight->from.x, screen.x * 0.25f);
    EXPECT_LT(flight->from.x, screen.x * 0.75f);
    EXPECT_LT(flight->from.y, screen.y * 0.6f);
    EXPECT_TRUE(flight->isPlaying());
}

TEST_P(JuiceTest, APowerUpTakenBurstsWithARingAndTheRunnerGlowsWhileItRuns) {
    Tap();
    Frames(5);
    EXPECT_FALSE(Glow().glowing());
    MagnetAhead();
    ASSERT_TRUE(RunUntil([&] { return !Named("Pickup burst").empty(); }, 10));
    const eng::GameObject& burst = *Named("Pickup burst")[0];
    ASSERT_TRUE(Effect(burst, ParticleKind::Burst));
    ASSERT_TRUE(Effect(burst, ParticleKind::Ring));
    // Scaling the expected size by the current motion setting lets one check serve both cases.
    EXPECT_FLOAT_EQ(Effect(burst, ParticleKind::Burst)->size,
                    content::juice::PickupBurst::kBurstSize * game::Accessibility::MotionScale());
    Frames(2);
    EXPECT_TRUE(Glow().glowing());
    const auto* aura = Runner()->GetComponent<eng::ParticleSystem>();
    ASSERT_TRUE(aura);
    EXPECT_EQ(aura->color, content::juice::PowerUpGlow::kMagnet);
    // Reduced motion takes away the circling sparks but keeps the glow, its colour and its
    // breathing.
    EXPECT_EQ(aura->count, Reduced() ? 0 : content::juice::PowerUpGlow::kSparks) << "sparks circle it";
    EXPECT_EQ(aura->duration, content::juice::PowerUpGlow::kBreathSeconds);
    // Its last seconds blink, then it goes out with the power-up.
    const float left = game::PowerUpManager::Instance->magnetSlider->value();
    // The slider's value is read as seconds left. With 10 on it, 9 s pass here and the quicker
    // breath must be on for the last one; the 1.5 s after that end half a second past the
    // power-up.
    Seconds(left - 1.0);
    EXPECT_EQ(aura->duration, content::juice::PowerUpGlow::kWarnBreathSeconds);
    Seconds(1.5);
    EXPECT_FALSE(game::PowerUpManager::Instance->magnetOn);
    EXPECT_FALSE(Glow().glowing());
}

TEST_P(JuiceTest, ALandingRaisesDustAndRunningDoesNot) {
    Tap();
    Seconds(1);
    EXPECT_TRUE(Named("Landing dust").empty()) << "running along";
    // Both key events come before the next frame, so the jump has to follow from the press and not
    // from a key still held.
    engine.input().KeyDown(eng::KeyCode::UpArrow);
    engine.input().KeyUp(eng::KeyCode::UpArrow);
    // Seeing the runner leave the ground first makes the dust that follows belong to a landing.
    ASSERT_TRUE(RunUntil([&] { return !Runner()->isGrounded; }, 30)) << "a jump";
    ASSERT_TRUE(RunUntil([&] { return !Named("Landing dust").empty(); }, 120));
    EXPECT_TRUE(Runner()->isGrounded);
    const eng::GameObject& dust = *Named("Landing dust")[0];
    EXPECT_NEAR(dust.transform().position().y, Runner()->groundCheck->position().y, 1e-3f) << "at the feet";
    ASSERT_TRUE(Effect(dust, ParticleKind::Dust));
    Seconds(1);
    EXPECT_TRUE(Named("Landing dust").empty()) << "settled and gone";
    // The counter also catches a second puff that came and went within the last second. The dust
    // object itself is gone by now, so its reference must not be used here.
    EXPECT_EQ(Runner()->GetComponent<content::juice::LandingDust>()->landings(), 1);
}

TEST_P(JuiceTest, TheViewWidensInAGlideAndNarrowsBackAfter) {
    Tap();
    Frames(5);
    eng::Camera& camera = *eng::Camera::main();
    // Taken before the glide, as the value the view must widen from and return to.
    const float base = camera.fieldOfView;
    game::PowerUpManager::Instance->PlayerOnGlider();
    Seconds(2);
    EXPECT_TRUE(Runner()->onGlider);
    if (Reduced())
        EXPECT_EQ(camera.fieldOfView, base) << "no change of view with reduced motion";
    else
        EXPECT_NEAR(camera.fieldOfView, base + content::juice::SpeedView::kWiden, 0.1f);
    EXPECT_EQ(Runner()->GetComponent<eng::ParticleSystem>()->color, content::juice::PowerUpGlow::kGlider);
    // Up to 1800 frames, or 30 s, for the glide to end by itself. The view then has 3 s to come
    // back to exactly the starting value, so easing that only approaches it would fail.
    ASSERT_TRUE(RunUntil([&] { return !Runner()->onGlider; }, 60 * 30));
    Seconds(3);
    EXPECT_EQ(camera.fieldOfView, base);
}

TEST_P(JuiceTest, AMissionCounterFlashesWhenTheRunBringsItToItsTarget) {
    SetPref("MagnetTakeNum", 9);  // the first target is 10
    // The fixture has already loaded the scene once, before this count was stored. Loading again
    // brings up counters that start from 9, and objects must be looked up only after it.
    engine.LoadSceneNow(scene);
    Frames(1);
    Tap();
    Frames(5);
    auto* flash = Find("Canvas/InGameStuff/MagnetTakeNum")->GetComponent<content::juice::MissionFlash>();
    ASSERT_TRUE(flash);
    eng::Text& count = *Find("Canvas/InGameStuff/MagnetTakeNum")->GetComponent<eng::Text>();
    // A copy, because the flash changes the text's own colour and the end of the test compares
    // against this one.
    const eng::Color colour = count.color;
    EXPECT_EQ(flash->flashes(), 0);
    game::PowerUpManager::Instance->MagnetPowerOn();
    Frames(2);
    EXPECT_EQ(count.text, "10");
    EXPECT_EQ(flash->flashes(), 1);
    EXPECT_EQ(count.gameObject().GetComponent<eng::ParticleSystem>()->isPlaying(), !Reduced())
        << "a ring, not with reduced motion";
    EXPECT_GT(count.color.b, colour.b + 0.2f) << "lights up white";
    // Goes from 10 to 11: only arriving at the target flashes. The second that follows also gives
    // the first flash time to fade fully.
    game::PowerUpManager::Instance->MagnetPowerOn();
    Seconds(1);
    EXPECT_EQ(count.text, "11");
    EXPECT_EQ(flash->flashes(), 1) << "past the target, no more";
    EXPECT_EQ(count.color, colour);
}

TEST_P(JuiceTest, APurchaseOrANewRecordThrowsConfettiOverTheScreen) {
    eng::GameObject* layer = Find("Canvas/Confetti");
    ASSERT_TRUE(layer);
    auto& confetti = *layer->GetComponent<content::juice::SoundConfetti>();
    const auto& pieces = *layer->GetComponent<eng::ParticleSystem>();
    engine.audio().SetKeepStarted(false);  // as the window and the page keep no record of sounds
    // A sound that must throw nothing, so the later bursts are known to depend on which sound was
    // played. No purchase or record is made; the sound alone sets off the confetti.
    game::AudioManager::Play("Jump");
    Frames(1);
    EXPECT_EQ(confetti.bursts(), 0);
    game::AudioManager::Play("Purchase");
    Frames(1);
    EXPECT_EQ(confetti.bursts(), 1);
    EXPECT_TRUE(pieces.isPlaying());
    // Reduced motion thins the confetti to a quarter instead of removing it.
    EXPECT_EQ(pieces.count, Reduced() ? content::juice::SoundConfetti::kPieces / 4
                                      : content::juice::SoundConfetti::kPieces);
    Seconds(2);
    EXPECT_FALSE(pieces.isPlaying());
    game::AudioManager::Play("NewRecord");
    Frames(1);
    EXPECT_EQ(confetti.bursts(), 2);
}

// Parameterised tests run only through this. The names must be unique within the suite, and they
// show in a failure which motion setting it came from.
INSTANTIATE_TEST_SUITE_P(Motion, JuiceTest, ::testing::Values(false, true),
                         [](const auto& motion) { return motion.param ? "Reduced" : "Full"; });

}  // namespace
