#pragma once
// Turns the engine's scene into a DrawList: every Shape of an object active in the hierarchy
// (with its world matrix), the main camera, the UI of every canvas, the shader globals and
// the sky material. Reads the scene only; it never changes an object.
//
// Characters are posed by their own animation component, which turns their parts; the renderer
// draws the transforms as they are. It adds what scenes do not carry as objects: the soft shadows
// under figures and under shapes that cast one, the float of bobbing pickups, the jitter of a
// shaking camera and the greyed look of a disabled button.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "render/draw_list.h"

namespace eng {
struct Environment;
class Engine;
class GameObject;
class Animator;
class ParticleSystem;
class Transform;
}  // namespace eng

namespace render {

class SceneRenderer {
public:
    // The light, the fog and the sky's colours, taken from the scene's environment every frame.
    Light light;
    Fog fog;
    Sky sky;
    bool drawSky = true;
    // Off: the world alone, without the UI of the canvases (the benchmarks weigh the UI against it).
    bool drawUi = true;

    // Shadows lie this far above the ground (world y 0), clear of the markings and the sleeper
    // bed so they never share a plane with them.
    static constexpr float kShadowY = 0.06f;
    // A figure (an object with an Animator) casts a shadow this wide.
    static constexpr float kFigureShadow = 1.1f;
    static constexpr float kShadowAlpha = 0.42f;
    // A bobbing shape floats up and down this many times a second.
    static constexpr float kBobPerSecond = 0.8f;
    // Bobbing shapes (pickups) nearer the camera than the full-size distance shrink, down to the
    // nearest scale: a coin flying past the lens stays coin-sized on screen.
    static constexpr float kPickupFullSizeDistance = 7.0f;
    static constexpr float kPickupGoneDistance = 3.5f;
    static constexpr float kPickupNearestScale = 0.15f;

    // Fills list (cleared first) for a framebuffer of width x height pixels. The engine must
    // be the current one; its UI screen size should already be the framebuffer size.
    void Build(eng::Engine& engine, DrawList& list, int width, int height);

private:
    void ApplyEnvironment(const eng::Environment& e);
    void WalkShapes(eng::GameObject& object, const Mat4& parentWorld, float time, DrawList& list);
    // A soft shadow on the ground under a point, footprint wide along x and deep along z.
    void AddShadow(Vec3 above, float width, float depth, DrawList& list);
    void WalkUi(eng::Engine& engine, DrawList& list);
    void AddUiElement(eng::GameObject& object, bool disabled, DrawList& list);
    double realTime_ = 0;  // for the moment a press shows

    // The UI walk's lists, kept from frame to frame so a steady frame allocates nothing.
    struct UiRoot {
        int order;        // the canvas's sorting order
        std::size_t seq;  // its place among the scene's objects: keeps equal orders as made
        eng::GameObject* object;
    };
    // Whether a button above the entry is disabled (its label greys out with it), and how its
    // ancestors move what they hold: a point p at its place is drawn at p * scale + shift (screen
    // pixels; a pressed button shrinks about its centre, a panel slides in), its alpha times alpha.
    struct UiEntry {
        eng::GameObject* object;
        bool disabled;
        float scale;
        eng::Vector2 shift;
        float alpha;
    };
    // The focused button's rect as drawn (screen pixels), found during the walk and ringed once
    // its canvas is done, over everything on it.
    struct FocusMark {
        bool found = false, pill = false;
        float x = 0, y = 0, width = 0, height = 0;
        float unit = 1;
        float alpha = 1;
    };
    FocusMark focus_;
    std::vector<UiRoot> uiRoots_;
    std::vector<const eng::ParticleSystem*> screenEffects_;  // world objects' effects drawn over the UI
    std::vector<UiEntry> uiStack_;
};

}  // namespace render
