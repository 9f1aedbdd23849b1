/*
 * Checks the runner at three levels: the piece of the scene that builds it, the character
 * templates it can be made from, and the finished run scene driven by taps, keys and swipes. The
 * piece tests build only the runner and look at the parts it hands on, the camera and the start
 * control. The template test creates each character in turn and checks the body, collider, layer
 * and child objects that the controller and pickups rely on. The scene tests then measure real
 * movement. Game state is shared by the whole process, so tests that build outside the scene
 * fixture reset it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "content/hud/run_scene_support.h"
#include "content/runner/characters.h"
#include "content/scenes/run_scene.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/animator.h"
#include "engine/scene/camera.h"
#include "engine/scene/shape.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/pickups/coin_detector.h"
#include "game/run/game_state_manager.h"
#include "game/run/player_manager.h"
#include "game/runner/camera_follow_by_me.h"
#include "game/runner/enable_player.h"
#include "game/runner/frame_rate_manager.h"
#include "game/runner/player_controller_v2.h"
#include "game/runner/swipe_manager.h"

namespace {

// Body parts that must exist as direct children of every character, each with a visible shape.
const char* const kParts[] = {"Body", "Head", "LegL", "LegR", "ArmL", "ArmR"};

// Looks at direct children only and returns the first match, or null, so a part nested deeper
// counts as missing.
eng::GameObject* ChildNamed(eng::GameObject& g, const std::string& name) {
    for (eng::Transform* c : g.transform().children())
        if (c->gameObject().name == name) return &c->gameObject();
    return nullptr;
}

template <class T>
int CountInScene(eng::Engine& engine) {
    int n = 0;
    // Adds 1 for each living object with the component. Objects already destroyed but still listed
    // are left out.
    for (auto* g : engine.objects()) n += g->IsAlive() && g->GetComponent<T>() != nullptr;
    return n;
}

// The runner's piece of the scene on its own, on a plain ground.
class RunnerPieceTest : public ::testing::Test {
protected:
    RunnerPieceTest() {
        // Cleared before building, so that nothing an earlier test left in the shared state
        // affects this runner. The engine already exists here, since members are set up before the
        // constructor's body.
        game::GameStateManager::ResetToProcessStart();
        // The objects are created between the begin and end of a build, and the frame afterwards
        // lets them start before a test looks at them.
        engine.BeginBuild();
        content::BuildRunner(parts);
        engine.EndBuild();
        engine.Frame(1.0 / 60);
    }
    // Resets again for whatever test comes next. The engine is still alive while this runs, as
    // members are destroyed after the destructor's body.
    ~RunnerPieceTest() override { game::GameStateManager::ResetToProcessStart(); }
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    // Filled by the build with pointers to what it made; the tests below read the results from
    // here.
    content::RunSceneParts parts;
};

TEST_F(RunnerPieceTest, HandsTheOtherPiecesWhatItMade) {
    ASSERT_NE(parts.player, nullptr);
    EXPECT_EQ(parts.player, eng::GameObject::FindWithTag("Player"));
    ASSERT_NE(parts.playerManager, nullptr);
    // The manager needs one template for each character that can be chosen.
    EXPECT_EQ(parts.playerManager->GetComponent<game::PlayerManager>()->characterPrefabs.size(),
              static_cast<std::size_t>(content::CharacterCount()));
    ASSERT_NE(parts.camera, nullptr);
    EXPECT_EQ(parts.camera->tag, "MainCamera");
    EXPECT_EQ(parts.camera->layer, 9);
    EXPECT_NE(parts.camera->GetComponent<eng::Camera>(), nullptr);
    EXPECT_EQ(parts.camera->GetComponent<game::CameraFollowByMe>()->target, parts.player);
    ASSERT_NE(parts.enablePlayer, nullptr);
    // The start control acts on this controller, so it has to belong to the player in the scene
    // and not to a template.
    EXPECT_EQ(parts.enablePlayer->playercontroller, parts.player->GetComponent<game::PlayerControllerV2>());
    ASSERT_NE(parts.canvas, nullptr);
    EXPECT_EQ(CountInScene<game::SwipeManager>(engine), 1);
    EXPECT_EQ(CountInScene<game::FrameRateManager>(engine), 1);
    // The templates carry the same tag, so a second hit would mean that one of them had ended up
    // among the scene's objects.
    EXPECT_EQ(eng::GameObject::FindGameObjectsWithTag("Player").size(), 1u);
}

TEST_F(RunnerPieceTest, CameraSitsBehindAndAboveLookingDownTheTrack) {
    eng::Vector3 cam = parts.camera->transform().position();
    eng::Vector3 runner = parts.player->transform().position();
    // The track runs towards positive z, so a smaller z is behind the runner.
    EXPECT_LT(cam.z, runner.z - 3);
    EXPECT_GT(cam.y, runner.y + 2);
    eng::Vector3 view = parts.camera->transform().forward();
    // The direction has length 1, so a z above 0.9 keeps the view within about 26 degrees of
    // straight down the track, and the negative y tilts it downwards.
    EXPECT_GT(view.z, 0.9f);
    EXPECT_LT(view.y, 0.0f);
}

TEST_F(RunnerPieceTest, StartControlCoversTheScreenAndStartsTheRunner) {
    eng::GameObject* prompt = eng::GameObject::Find("StartingText");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(eng::Canvas::Of(*prompt), parts.canvas);
    auto* image = prompt->GetComponent<eng::Image>();
    ASSERT_NE(image, nullptr);
    // Fully transparent: the control takes up its area without hiding the track, and only the text
    // is seen.
    EXPECT_EQ(image->color.a, 0.0f);
    auto* button = prompt->GetComponent<eng::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsBoundTo("EnablePlayer.StartGame"));
    EXPECT_TRUE(button->IsBoundTo("GameManager.StartButtonEvents"));
    EXPECT_FALSE(button->interactable) << "the first tap sets it off, never a click";
    auto texts = prompt->GetComponentsInChildren<eng::Text>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "Tap to start");
    EXPECT_GE(texts[0]->fontSize, 90);

    auto* runner = parts.player->GetComponent<game::PlayerControllerV2>();
    EXPECT_FALSE(runner->isGameOn);
    // Runs the bound handlers directly. That works although the button isn't interactable, which
    // is what lets the first tap start the run while clicks are refused.
    button->Invoke();
    EXPECT_TRUE(runner->isGameOn);
}

TEST(CharacterTemplates, EveryCharacterIsAFullRunnerWithItsOwnLook) {
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    game::GameStateManager::ResetToProcessStart();
    // At least four characters, so the sets below have something to compare.
    ASSERT_GE(content::CharacterCount(), 4);
    // Sets drop duplicates, so comparing their sizes with the character count afterwards shows
    // whether two characters share a colour or a name.
    std::set<std::tuple<float, float, float>> bodyColours;
    std::set<float> heights;
    std::set<std::string> names;
    for (int i = 0; i < content::CharacterCount(); ++i) {
        SCOPED_TRACE(i);
        // Placed at the origin without rotation, so the positions checked below are easy to read.
        auto& g = eng::Instantiate(content::RunnerPrefabs()[i], {0, 0, 0}, eng::Quaternion::identity());
        names.insert(content::CharacterName(i));
        EXPECT_EQ(g.tag, "Player");
        EXPECT_EQ(g.layer, 9);
        for (const char* part : kParts) {
            eng::GameObject* p = ChildNamed(g, part);
            // Stops the test at a missing part, because the next check reads through the pointer.
            ASSERT_NE(p, nullptr) << part;
            EXPECT_NE(p->GetComponent<eng::Shape>(), nullptr) << part;
        }
        auto* body = ChildNamed(g, "Body")->GetComponent<eng::Shape>();
        bodyColours.insert({body->color.r, body->color.g, body->color.b});
        heights.insert(ChildNamed(g, "Head")->transform().localPosition().y);

        auto* cc = g.GetComponent<eng::CharacterController>();
        ASSERT_NE(cc, nullptr);
        EXPECT_NEAR(cc->height, 2.0f, 0.2f);
        EXPECT_NEAR(cc->radius, 0.4f, 0.05f);
        // With a height of 2 the centre sits at 1, so the capsule reaches from 0 to 2 and the
        // object's position is the point where it stands.
        EXPECT_FLOAT_EQ(cc->center.y, cc->height / 2);  // origin at the feet
        EXPECT_NE(g.GetComponent<eng::Animator>(), nullptr);

        auto* pc = g.GetComponent<game::PlayerControllerV2>();
        ASSERT_NE(pc, nullptr);
        EXPECT_FLOAT_EQ(pc->xValue, 2.5f);
        EXPECT_FLOAT_EQ(pc->slideDuration, 1.0f);
        // The controller probes for ground with this mask. It must hold the ground layer and leave
        // out the runner's own, or the runner would count as standing on itself in mid-air.
        EXPECT_EQ(pc->groundLayer, eng::LayerMask::Of(content::kGroundLayer));
        EXPECT_EQ(pc->groundLayer & eng::LayerMask::Of(g.layer), 0u)
            << "the probe would find the runner itself";
        ASSERT_NE(pc->groundCheck, nullptr);
        // As a child the probe point moves with the runner, and at or below foot level it starts
        // where the ground is expected.
        EXPECT_EQ(pc->groundCheck->parent(), &g.transform());
        EXPECT_LE(pc->groundCheck->localPosition().y, 0.0f);  // at foot level
        ASSERT_NE(pc->gliderObject, nullptr);
        EXPECT_EQ(pc->gliderObject->name, "Glider");
        // Off in the template, so a run doesn't begin with the glider showing.
        EXPECT_FALSE(pc->gliderObject->activeSelf());

        eng::GameObject* bubble = ChildNamed(g, "Player Bubble");
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->tag, "Player Bubble");
        auto* bubbleVolume = bubble->GetComponent<eng::SphereCollider>();
        ASSERT_NE(bubbleVolume, nullptr);
        // A trigger reports overlaps without blocking; a solid sphere around the runner would push
        // against obstacles and coins.
        EXPECT_TRUE(bubbleVolume->isTrigger);

        eng::GameObject* detector = ChildNamed(g, "Coin detector");
        ASSERT_NE(detector, nullptr);
        EXPECT_EQ(detector->tag, "Coin detector");
        ASSERT_GE(detector->transform().childCount(), 1);
        eng::GameObject& magnet = detector->transform().GetChild(0).gameObject();
        EXPECT_TRUE(magnet.activeSelf()) << "on for the start-up second";
        EXPECT_NE(magnet.GetComponent<game::CoinDetector>(), nullptr);
        auto* magnetVolume = magnet.GetComponent<eng::SphereCollider>();
        ASSERT_NE(magnetVolume, nullptr);
        EXPECT_TRUE(magnetVolume->isTrigger);
        // The magnet has to reach coins that the bubble doesn't touch yet.
        EXPECT_GT(magnetVolume->radius, bubbleVolume->radius);
        // Off the ground mask: the runner's probe must find the ground, never the runner.
        EXPECT_NE(bubble->layer, 9);
        EXPECT_NE(magnet.layer, 9);
        // Removed at once, so the next character is created in a scene without this one.
        eng::DestroyImmediate(g);
    }
    // Colours and names must all differ, while heights may repeat as long as three different ones
    // occur.
    EXPECT_EQ(bodyColours.size(), static_cast<std::size_t>(content::CharacterCount()));
    EXPECT_GE(heights.size(), 3u);
    EXPECT_EQ(names.size(), static_cast<std::size_t>(content::CharacterCount()));
}

// The runner in the real run scene, driven through the input layer.
class RunnerInRunSceneTest : public content::testing::RunSceneTest {};

TEST_F(RunnerInRunSceneTest, FirstTapStartsARunnerThatRunsOnTheTrackAndJumps) {
    game::PlayerControllerV2* runner = Runner();
    ASSERT_NE(runner, nullptr);
    // Without a tap the runner must stay stopped, however many frames pass.
    Frames(10);
    EXPECT_FALSE(runner->isGameOn);
    float z0 = runner->transform().position().z;
    Tap();
    EXPECT_TRUE(runner->isGameOn);
    Frames(30);
    EXPECT_TRUE(runner->isGrounded);
    EXPECT_NEAR(runner->transform().position().y, 0.0f, 0.05f);
    // At 14 units per second, 30 frames cover about 7 units, so 5 leaves room for the start.
    EXPECT_GT(runner->transform().position().z, z0 + 5);

    // Held for one frame and then released: a short press must give a full jump, and a single one.
    engine.input().KeyDown(eng::KeyCode::UpArrow);
    Frames(1);
    engine.input().KeyUp(eng::KeyCode::UpArrow);
    float peak = 0;
    // One second covers the whole jump, so the peak is caught on the way and the runner is back on
    // the ground for the check after the loop.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        peak = std::max(peak, runner->transform().position().y);
    }
    EXPECT_GT(peak, 1.45f);
    EXPECT_LT(peak, 1.8f);
    EXPECT_TRUE(runner->isGrounded);
    EXPECT_EQ(SoundsStarted("Jump"), 1);

    // The camera keeps behind the runner, trailing by its smoothing lag: at 14 units per second and
    // one sixth of the gap closed per frame, 14/60 x 5 units further back than placed.
    auto* cam = eng::GameObject::FindWithTag("MainCamera");
    ASSERT_NE(cam, nullptr);
    // The lag settles where each frame closes as much as the runner adds. The runner gains 14/60,
    // about 0.233, a frame, and keeping five sixths of the gap balances at five times that, about
    // 1.17, so the camera ends up near -7.67.
    EXPECT_NEAR(cam->transform().position().z - runner->transform().position().z, -6.5f - 14.0f / 60 * 5,
                0.05f);
}

TEST_F(RunnerInRunSceneTest, SwipesChangeLanesInTheScene) {
    game::PlayerControllerV2* runner = Runner();
    ASSERT_NE(runner, nullptr);
    Tap();
    // Starts in the middle of the screen, which leaves room for the swipe on either side.
    const eng::Vector2 centre = engine.ui().screenSize * 0.5f;
    engine.input().MouseDown(centre);
    Frames(1);
    // The move gets its own frame between press and release, so the swipe passes through the same
    // input steps as a finger's. It goes 150 to the left with no vertical part, which keeps it
    // from being read as a jump or roll.
    engine.input().MouseMove(centre + eng::Vector2{-150, 0});
    Frames(1);
    engine.input().MouseUp(centre + eng::Vector2{-150, 0});
    // Gives the sideways move a second to finish, since the position is checked to within 0.01.
    Frames(60);
    EXPECT_EQ(runner->m_Side, game::SIDE::Left);
    // One lane to the left of the middle is minus the lane width of 2.5 that the templates carry.
    EXPECT_NEAR(runner->transform().position().x, -2.5f, 0.01f);
}

}  // namespace
