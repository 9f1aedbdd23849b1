// The slideshow's order and timing, on the engine's fixed clock.
#include "game/progression/image_transition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"

namespace {

// Builds a slideshow over two images, steps the engine to chosen times and compares the more
// opaque image with the expected sprite and alpha. Make must come first, since it sets the two
// image pointers that Seen reads. RunTo only moves forward, so the times within a test have to
// rise; each test gets its own fixture, with the time count back at zero.
class ImageTransitionTest : public ::testing::Test {
protected:
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    eng::Image* a = nullptr;
    eng::Image* b = nullptr;
    double now = 0;
    static constexpr double kDt = 0.05;

    game::ImageTransition& Make(std::vector<std::string> sprites) {
        engine.BeginBuild();
        a = &eng::GameObject::Create("Front").AddComponent<eng::Image>();
        b = &eng::GameObject::Create("Back").AddComponent<eng::Image>();
        b->color.a = 0;
        auto& show = eng::GameObject::Create("Show").AddComponent<game::ImageTransition>();
        show.frontImage = a;
        show.backImage = b;
        show.sprites = std::move(sprites);
        engine.EndBuild();
        return show;
    }
    void RunTo(double t) {
        // The small margin absorbs rounding in the repeated 0.05 additions: without it, a sum a
        // hair below t would cost one more frame.
        while (now + 1e-9 < t) {
            engine.Frame(kDt);
            now += kDt;
        }
    }
    // The picture the player sees most of, and how opaque it is.
    std::pair<std::string, float> Seen() const {
        const eng::Image* top = a->color.a >= b->color.a ? a : b;
        return {top->sprite, top->color.a};
    }
};

TEST_F(ImageTransitionTest, ShowsEachPictureInTurnWithFadesBetween) {
    Make({"p0", "p1", "p2"});
    // Each cycle: 3 s on screen, 1 s fading out, 1 s fading the next in.
    struct At {
        double t;
        const char* seen;
        float alpha;
    };
    const At points[] = {
        {0.1, "p0", 1},     {2.9, "p0", 1},    {3.5, "p0", 0.5f},  {4.5, "p1", 0.5f}, {5.2, "p1", 1},
        {7.9, "p1", 1},     {8.5, "p1", 0.5f}, {9.5, "p2", 0.5f},  {10.2, "p2", 1},   {13.5, "p2", 0.5f},
        {14.5, "p0", 0.5f}, {15.2, "p0", 1},   {19.5, "p1", 0.5f},
    };
    // A cycle lasts 5 s, so the third starts at 10: p2 holds until 13 and is half gone at 13.5,
    // then p0 is half in at 14.5, which shows the list wrapping round.
    for (const At& p : points) {
        RunTo(p.t);
        SCOPED_TRACE("at " + std::to_string(p.t) + " s");
        auto [sprite, alpha] = Seen();
        EXPECT_EQ(sprite, p.seen);
        EXPECT_NEAR(alpha, p.alpha, 0.2f);  // each wait ends on a frame: a frame or two late per cycle
    }
}

TEST_F(ImageTransitionTest, OnePictureFadesOutAndBackIn) {
    Make({"only"});
    RunTo(3.5);
    EXPECT_NEAR(Seen().second, 0.5f, 0.2f);
    RunTo(4.5);
    EXPECT_EQ(Seen().first, "only");
    EXPECT_NEAR(Seen().second, 0.5f, 0.2f);
    RunTo(5.2);
    // There is no tolerance here: by 5.2, four frames past the nominal end of the fade, alpha must
    // have landed on exactly 1.
    EXPECT_EQ(Seen(), (std::pair<std::string, float>{"only", 1.0f}));
}

TEST_F(ImageTransitionTest, NoPicturesIsAnErrorLine) {
    Make({});
    RunTo(1);
    EXPECT_TRUE(engine.log().Contains("No sprites assigned!"));
    EXPECT_EQ(a->color.a, 1);
}

}  // namespace
