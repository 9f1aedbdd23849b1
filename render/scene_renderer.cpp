#include "render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/animator.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/particle_system.h"
#include "engine/core/shape.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace render {

namespace {

constexpr float kPi = 3.14159265358979f;

Vec3 ToVec(eng::Vector3 v) {
    return {v.x, v.y, v.z};
}
Quat ToQuat(eng::Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Rgba ToRgba(eng::Color c) {
    return {c.r, c.g, c.b, c.a};
}

ShapeKind ToKind(eng::ShapeKind k) {
    switch (k) {
        case eng::ShapeKind::Box:
            return ShapeKind::Box;
        case eng::ShapeKind::Sphere:
            return ShapeKind::Sphere;
        case eng::ShapeKind::Cylinder:
            return ShapeKind::Cylinder;
        case eng::ShapeKind::Capsule:
            return ShapeKind::Capsule;
    }
    return ShapeKind::Box;
}

Look ToLook(eng::ShapeLook l) {
    switch (l) {
        case eng::ShapeLook::Plain:
            return Look::Plain;
        case eng::ShapeLook::Striped:
            return Look::Striped;
        case eng::ShapeLook::Sparkle:
            return Look::Sparkle;
        case eng::ShapeLook::Glow:
            return Look::Glow;
    }
    return Look::Plain;
}

Quat AboutX(float degrees) {
    return Quat::AxisAngle({1, 0, 0}, degrees);
}
Quat AboutZ(float degrees) {
    return Quat::AxisAngle({0, 0, 1}, degrees);
}

// A button's tint over its image, as a colour-tint transition shows it.
constexpr float kPressedTint = 0.78f;
constexpr float kDisabledTint = 0.78f, kDisabledAlpha = 0.5f;

const Rgba kSliderTrack{0.12f, 0.12f, 0.14f, 0.85f};
const Rgba kSliderFill{0.25f, 0.7f, 1.0f, 1};
const Rgba kSliderHandle{1, 1, 1, 1};

HAlign HorizontalOf(eng::TextAnchor a) {
    switch (a) {
        case eng::TextAnchor::UpperLeft:
        case eng::TextAnchor::MiddleLeft:
        case eng::TextAnchor::LowerLeft:
            return HAlign::Left;
        case eng::TextAnchor::UpperRight:
        case eng::TextAnchor::MiddleRight:
        case eng::TextAnchor::LowerRight:
            return HAlign::Right;
        default:
            return HAlign::Center;
    }
}

VAlign VerticalOf(eng::TextAnchor a) {
    switch (a) {
        case eng::TextAnchor::UpperLeft:
        case eng::TextAnchor::UpperCenter:
        case eng::TextAnchor::UpperRight:
            return VAlign::Top;
        case eng::TextAnchor::LowerLeft:
        case eng::TextAnchor::LowerCenter:
        case eng::TextAnchor::LowerRight:
            return VAlign::Bottom;
        default:
            return VAlign::Middle;
    }
}

// The pictures the UI can name: drawn from rectangles over the image's own colour.
void DrawPicture(const std::string& sprite, const eng::Rect& r, Rgba base, DrawList& list) {
    auto rect = [&](float x, float y, float w, float h, Rgba c) {
        c.a *= base.a;
        list.ui.push_back(
            UiItem::Rectangle(r.x + x * r.width, r.y + y * r.height, w * r.width, h * r.height, c));
    };
    list.ui.push_back(UiItem::Rectangle(r.x, r.y, r.width, r.height, base));
    if (sprite == "map_road") {
        rect(0.2f, 0, 0.6f, 1, {0.25f, 0.26f, 0.28f, 1});  // the road
        for (int i = 0; i < 5; ++i) {                      // dashed lane marks
            rect(0.39f, 0.05f + i * 0.2f, 0.02f, 0.1f, {1, 1, 1, 0.9f});
            rect(0.59f, 0.05f + i * 0.2f, 0.02f, 0.1f, {1, 1, 1, 0.9f});
        }
        rect(0.05f, 0.1f, 0.1f, 0.8f, {0.3f, 0.6f, 0.3f, 1});  // verges
        rect(0.85f, 0.1f, 0.1f, 0.8f, {0.3f, 0.6f, 0.3f, 1});
    } else if (sprite == "map_train") {
        for (int i = 0; i < 8; ++i)
            rect(0.1f, 0.04f + i * 0.12f, 0.8f, 0.05f, {0.3f, 0.2f, 0.12f, 1});  // sleepers
        for (float x : {0.25f, 0.43f, 0.57f, 0.75f})
            rect(x - 0.015f, 0, 0.03f, 1, {0.75f, 0.75f, 0.8f, 1});  // rails
        rect(0.3f, 0.45f, 0.4f, 0.35f, {0.2f, 0.45f, 0.75f, 1});     // a carriage
        rect(0.35f, 0.65f, 0.3f, 0.08f, {0.8f, 0.9f, 1, 1});
    }
}

}  // namespace

namespace {

enum class Motion { Idle, Run, Jump, Slide, Glide };

Motion MotionOf(const eng::Animator& animator) {
    const bool started = animator.TriggerFrame("isGameStarted") >= 0 || animator.GetBool("isGameStarted");
    if (!started) return Motion::Idle;
    if (animator.GetBool("isSliding")) return Motion::Slide;
    if (animator.GetBool("isGrounded")) return Motion::Run;
    // In the air: gliding when the glider came after the last jump.
    const auto glider = animator.TriggerFrame("OnGlider");
    return glider >= 0 && glider >= animator.TriggerFrame("jump") ? Motion::Glide : Motion::Jump;
}

bool IsUpperBody(const std::string& part) {
    return part == "Body" || part == "Head" || part == "ArmL" || part == "ArmR";
}

}  // namespace

Quat SceneRenderer::Pose(const eng::Animator& animator, const std::string& part, float time) {
    const bool leg = part == "LegL" || part == "LegR", arm = part == "ArmL" || part == "ArmR";
    if (!leg && !arm) return {};
    const bool left = part == "LegL" || part == "ArmL";
    // Limbs hang down from their joints: a turn about x by a negative angle swings one forward.
    switch (MotionOf(animator)) {
        case Motion::Idle: {
            if (leg) return {};
            float sway = 4 + 3 * std::sin(time * 2);
            return AboutZ(left ? -sway : sway);
        }
        case Motion::Run: {
            const float phase = std::sin(2 * kPi * kStridesPerSecond * time);
            const float swing = (leg ? 1.0f : -0.8f) * (left ? -1.0f : 1.0f) * kStrideDegrees * phase;
            return AboutX(swing);
        }
        case Motion::Jump:
            if (leg) return AboutX(left ? -50.0f : 20.0f);
            return AboutX(-140);
        case Motion::Slide:
            return AboutX(leg ? -80.0f : -20.0f);
        case Motion::Glide:
            return leg ? AboutX(15) : AboutX(-170);  // hands up on the glider's bar
    }
    return {};
}

float SceneRenderer::Lean(const eng::Animator& animator) {
    switch (MotionOf(animator)) {
        case Motion::Run:
            return 8;  // a little forward
        case Motion::Slide:
            return -70;  // back, feet first
        default:
            return 0;
    }
}

void SceneRenderer::Build(eng::Engine& engine, DrawList& list, int width, int height) {
    list.Clear();
    list.light = light;
    list.fog = fog;
    list.sky = sky;
    list.sky.enabled = drawSky;
    list.time = static_cast<float>(engine.time());
    auto& globals = engine.shaderGlobals();
    auto global = [&](const char* name) {
        auto it = globals.find(name);
        return it == globals.end() ? 0.0f : it->second;
    };
    list.curveStrength = global("_CurveStrength");
    list.curveStrength2 = global("_CurveStrength2");
    auto rot = engine.skyMaterial().find("_Rotation");
    list.sky.rotation = rot == engine.skyMaterial().end() ? 0.0f : rot->second;

    if (eng::Camera* cam = eng::Camera::main(); cam && cam->gameObject().activeInHierarchy()) {
        list.camera.position = ToVec(cam->transform().position());
        list.camera.rotation = ToQuat(cam->transform().rotation());
        list.camera.fovY = cam->fieldOfView;
        list.camera.nearPlane = cam->nearClipPlane;
        list.camera.farPlane = cam->farClipPlane;
        list.clearColour = ToRgba(cam->backgroundColor);
        const float t = static_cast<float>(engine.time());
        for (eng::GameObject* g : engine.objects())
            if (g->IsAlive() && !g->transform().parent() && g->activeInHierarchy())
                WalkShapes(*g, Mat4::Identity(), {}, t, list);
    } else {
        // Without a camera there is no world to see, only the UI.
        list.sky.enabled = false;
        list.clearColour = {0, 0, 0, 1};
    }

    eng::Vector2 screen = engine.ui().screenSize;
    list.canvasWidth = screen.x > 0 ? screen.x : static_cast<float>(width);
    list.canvasHeight = screen.y > 0 ? screen.y : static_cast<float>(height);
    WalkUi(engine, list);
}

void SceneRenderer::WalkShapes(eng::GameObject& object, const Mat4& parentWorld, Posing posing, float time,
                               DrawList& list) {
    if (!object.activeSelf() || !object.IsAlive()) return;
    const eng::Transform& t = object.transform();
    Mat4 local = Mat4::Trs(ToVec(t.localPosition), ToQuat(t.localRotation), ToVec(t.localScale));
    if (posing.animator && t.parent() == posing.root) {
        local = local * Mat4::Rotate(Pose(*posing.animator, object.name, time));
        // The upper body leans about the hips, between the legs' joints.
        float lean = posing.hasHips && IsUpperBody(object.name) ? Lean(*posing.animator) : 0.0f;
        if (lean != 0)
            local = Mat4::Translate(posing.hips) * Mat4::Rotate(AboutX(lean)) *
                    Mat4::Translate(posing.hips * -1.0f) * local;
    }
    const Mat4 world = parentWorld * local;
    if (auto* a = object.GetComponent<eng::Animator>(); a && a->enabled()) {
        posing = {a, &t, {}, false};
        eng::Transform* legL = nullptr;
        eng::Transform* legR = nullptr;
        for (eng::Transform* c : t.children()) {
            if (c->gameObject().name == "LegL") legL = c;
            if (c->gameObject().name == "LegR") legR = c;
        }
        if (legL && legR) {
            posing.hips = ToVec(legL->localPosition + legR->localPosition) * 0.5f;
            posing.hasHips = true;
        }
    }

    for (const auto& c : object.components()) {
        if (auto* shape = dynamic_cast<const eng::Shape*>(c.get())) {
            ShapeItem item;
            item.kind = ToKind(shape->kind);
            item.world = world * Mat4::Translate(ToVec(shape->offset));
            item.size = ToVec(shape->size);
            item.colour = ToRgba(shape->color);
            item.look = ToLook(shape->look);
            list.shapes.push_back(item);
        } else if (auto* ps = dynamic_cast<const eng::ParticleSystem*>(c.get())) {
            if (ps->enabled() && ps->isPlaying())
                AddParticles(*ps, world, list, eng::Engine::Current().time());
        }
    }
    for (eng::Transform* child : t.children()) WalkShapes(child->gameObject(), world, posing, time, list);
}

void SceneRenderer::AddParticles(const eng::ParticleSystem& effect, const Mat4& world, DrawList& list,
                                 double time) {
    const eng::ParticleSystem* ps = &effect;
    if (ps->duration <= 0) return;
    // A burst: sparks fly out on fixed directions, shrink and fade over the effect's life.
    const float life = static_cast<float>(std::clamp((time - ps->startedAt()) / ps->duration, 0.0, 1.0));
    const Vec3 origin = world.Translation();
    const int sparks = 14;
    for (int i = 0; i < sparks; ++i) {
        float y = 1 - 2 * (i + 0.5f) / sparks;  // spread evenly over a sphere
        float r = std::sqrt(std::max(0.0f, 1 - y * y));
        float a = i * 2.39996f;
        Vec3 dir{r * std::cos(a), y * 0.6f + 0.4f, r * std::sin(a)};
        ShapeItem spark;
        spark.kind = ShapeKind::Sphere;
        spark.world = Mat4::Translate(origin + dir * (0.3f + 1.8f * life));
        float s = 0.28f * (1 - life) + 0.04f;
        spark.size = {s, s, s};
        spark.colour = ToRgba(ps->color);
        spark.colour.a *= 1 - life * 0.9f;
        spark.look = Look::Glow;
        list.shapes.push_back(spark);
    }
}

void SceneRenderer::WalkUi(eng::Engine& engine, DrawList& list) {
    // Canvases by sorting order (creation order among equals), each tree depth first.
    std::vector<eng::GameObject*> roots;
    for (eng::GameObject* g : engine.objects())
        if (g->IsAlive() && !g->transform().parent() && g->activeInHierarchy() &&
            g->GetComponent<eng::Canvas>())
            roots.push_back(g);
    std::stable_sort(roots.begin(), roots.end(), [](eng::GameObject* a, eng::GameObject* b) {
        return a->GetComponent<eng::Canvas>()->sortingOrder < b->GetComponent<eng::Canvas>()->sortingOrder;
    });
    std::vector<eng::GameObject*> stack;
    for (eng::GameObject* root : roots) {
        stack.assign(1, root);
        while (!stack.empty()) {
            eng::GameObject* g = stack.back();
            stack.pop_back();
            if (!g->activeSelf() || !g->IsAlive()) continue;
            AddUiElement(*g, list);
            const auto& children = g->transform().children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back(&(*it)->gameObject());
        }
    }
}

void SceneRenderer::AddUiElement(eng::GameObject& g, DrawList& list) {
    auto* rt = g.GetComponent<eng::RectTransform>();
    if (!rt) return;
    const eng::Rect r = rt->ScreenRect();
    eng::Canvas* canvas = eng::Canvas::Of(g);
    const float scale = canvas ? canvas->ScaleFactor(eng::Engine::Current().ui().screenSize) : 1.0f;

    if (auto* image = g.GetComponent<eng::Image>(); image && image->enabled()) {
        Rgba c = ToRgba(image->color);
        if (auto* button = g.GetComponent<eng::Button>()) {
            if (!button->interactable || !button->enabled()) {
                c.r *= kDisabledTint, c.g *= kDisabledTint, c.b *= kDisabledTint, c.a *= kDisabledAlpha;
            } else if (button->pressedLook) {
                c.r *= kPressedTint, c.g *= kPressedTint, c.b *= kPressedTint;
            }
        }
        eng::Rect filled = r;
        filled.width *= std::clamp(image->fillAmount, 0.0f, 1.0f);  // fills from the left
        if (!image->sprite.empty() && image->fillAmount >= 1)
            DrawPicture(image->sprite, filled, c, list);
        else
            list.ui.push_back(UiItem::Rectangle(filled.x, filled.y, filled.width, filled.height, c));
    }
    if (auto* text = g.GetComponent<eng::Text>(); text && text->enabled() && !text->text.empty()) {
        UiItem label =
            UiItem::Label(text->text, r.x, r.y, r.width, r.height, text->fontSize * scale,
                          ToRgba(text->color), HorizontalOf(text->alignment), VerticalOf(text->alignment));
        label.wrap = true;
        list.ui.push_back(label);
        if (text->bold) {
            // A second pass a hair to the right thickens the strokes.
            label.x += std::max(1.0f, label.fontSize * 0.04f);
            list.ui.push_back(label);
        }
    }
    // A slider without child visuals of its own gets a track, a fill and a handle.
    if (auto* slider = g.GetComponent<eng::Slider>();
        slider && slider->enabled() && g.transform().childCount() == 0) {
        float span = slider->maxValue() - slider->minValue();
        float t = span != 0 ? std::clamp((slider->value() - slider->minValue()) / span, 0.0f, 1.0f) : 0.0f;
        float trackH = r.height * 0.4f, trackY = r.y + (r.height - trackH) / 2;
        list.ui.push_back(UiItem::Rectangle(r.x, trackY, r.width, trackH, kSliderTrack));
        list.ui.push_back(UiItem::Rectangle(r.x, trackY, r.width * t, trackH, kSliderFill));
        float handle = r.height * 0.8f;
        list.ui.push_back(UiItem::Rectangle(r.x + r.width * t - handle / 2, r.y + (r.height - handle) / 2,
                                            handle, handle, kSliderHandle));
    }
}

}  // namespace render
