#pragma once
// Turns the engine's scene into a DrawList: every Shape of an object active in the hierarchy
// (with its world matrix), the main camera, the UI of every canvas, the shader globals and
// the sky material. Reads the scene only; it never changes an object.
//
// Characters: the children of an object with an Animator named "LegL", "LegR", "ArmL" and
// "ArmR" are posed from the animator's parameters ("isGameStarted", "isGrounded", "isSliding",
// the "jump" and "OnGlider" triggers). A limb turns about its own origin, so a character builder
// puts each limb's origin at its joint (hip, shoulder) and offsets the limb's shape; the upper
// body ("Body", "Head" and the arms) leans about the point between the legs' joints.
#include <string>
#include <vector>

#include "render/draw_list.h"

namespace eng {
class Engine;
class GameObject;
class Animator;
class ParticleSystem;
class Transform;
}  // namespace eng

namespace render {

class SceneRenderer {
public:
    // What scenes do not carry: the light, the fog and the sky's colours.
    Light light;
    Fog fog;
    Sky sky;
    bool drawSky = true;

    // Degrees a leg swings either way while running, and run cycles per second.
    static constexpr float kStrideDegrees = 38;
    static constexpr float kStridesPerSecond = 1.6f;

    // Fills list (cleared first) for a framebuffer of width x height pixels. The engine must
    // be the current one; its UI screen size should already be the framebuffer size.
    void Build(eng::Engine& engine, DrawList& list, int width, int height);

    // The turn a named part gets about its own origin (identity for other names).
    static Quat Pose(const eng::Animator& animator, const std::string& part, float time);
    // Degrees the upper body leans forward about the hips (negative: back).
    static float Lean(const eng::Animator& animator);

private:
    struct Posing {
        const eng::Animator* animator = nullptr;
        const eng::Transform* root = nullptr;  // the animator's object; its children are the parts
        Vec3 hips{};
        bool hasHips = false;
    };
    void WalkShapes(eng::GameObject& object, const Mat4& parentWorld, Posing posing, float time,
                    DrawList& list);
    void AddParticles(const eng::ParticleSystem& effect, const Mat4& world, DrawList& list, double time);
    void WalkUi(eng::Engine& engine, DrawList& list);
    void AddUiElement(eng::GameObject& object, DrawList& list);
};

}  // namespace render
