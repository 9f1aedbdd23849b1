/*
 * Rebuilds a flat draw list from the live scene on each Build call: environment and camera first,
 * then the world's shapes, then the interface. The order matters, because the shape walk reads the
 * camera position already in the list to shrink near pickups, and the UI walk reads the real time
 * stored just before it. World objects are visited recursively, their matrices multiplied down the
 * tree, while UI trees go through an explicit stack that carries scale, shift, alpha and the
 * disabled state. UI elements append items at their plain layout place and the walk then
 * transforms whatever was appended. Effects that belong over the interface are collected during
 * the shape walk and added last.
 */
#include "render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/mesh/mesh.h"
#include "engine/runtime/engine.h"
#include "engine/scene/animator.h"
#include "engine/scene/camera.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/shape.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "render/particle_look.h"
#include "render/ui_look.h"

namespace render {

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when the engine gains a kind. A value outside the cases is drawn as a box.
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
        case eng::ShapeKind::Mesh:
            return ShapeKind::Mesh;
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
        case eng::ShapeLook::Sleepers:
            return Look::Sleepers;
    }
    return Look::Plain;
}

// A press shows at least this long (seconds), so a click within one frame is seen too.
constexpr double kPressShows = 0.12;
// A disabled button loses its colour and most of its strength: a flat grey, half seen through,
// with a dim label, so it can never pass for one that works.
constexpr float kDisabledGrey = 0.42f, kDisabledKeep = 0.15f, kDisabledAlpha = 0.6f;
constexpr float kDisabledLabel = 0.72f, kDisabledLabelAlpha = 0.55f;
// An outline is this share of the font size wide, and never thinner than this many screen pixels.
constexpr float kOutlineShare = 0.05f;
constexpr float kOutlineMinimum = 2.5f;

// Each channel keeps 15% of its distance from the grey: a full 1.0 becomes 0.42 + 0.58 * 0.15 =
// 0.507 and a 0 becomes 0.357, so a trace of the hue survives.
Rgba Disabled(Rgba c) {
    auto grey = [](float v) { return kDisabledGrey + (v - kDisabledGrey) * kDisabledKeep; };
    return {grey(c.r), grey(c.g), grey(c.b), c.a * kDisabledAlpha};
}
// Unlike the button's face, the label loses its own colour entirely; only its alpha carries over,
// scaled down.
Rgba DisabledLabel(Rgba c) {
    return {kDisabledLabel, kDisabledLabel, kDisabledLabel, c.a * kDisabledLabelAlpha};
}

const Rgba kSliderTrack{0.12f, 0.12f, 0.14f, 0.85f};
const Rgba kSliderFill{0.25f, 0.7f, 1.0f, 1};
const Rgba kSliderHandle{1, 1, 1, 1};

// The default takes in the three centred anchors and any value outside the enum.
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
void DrawPicture(const std::string& sprite, const eng::Rect& r, Rgba base, float unit, DrawList& list) {
    // Places a piece by fractions of the image's rect, with y counted from the bottom. Its alpha
    // is multiplied by the image's, so the whole sketch fades together with the image.
    auto rect = [&](float x, float y, float w, float h, Rgba c) {
        c.a *= base.a;
        list.ui.push_back(
            UiItem::Rectangle(r.x + x * r.width, r.y + y * r.height, w * r.width, h * r.height, c));
    };
    // The icon set is asked first and its true ends the drawing. Icons, cards, rings and round
    // shapes all return before the sketch starts, so none of them gets a picture item.
    if (ui_look::Icon(sprite, r.x, r.y, r.width, r.height, base, list)) return;
    if (sprite == "card" || sprite == "pill") {
        ui_look::Card(r.x, r.y, r.width, r.height, base, unit, sprite == "pill", list);
        return;
    }
    if (sprite == "ring") {  // the accent ring round a chosen button
        UiItem ring = UiItem::Rectangle(r.x, r.y, r.width, r.height, base);
        // The radius follows the height but is capped at half the width, so a narrow ring's
        // corners can't overlap. A 200 x 50 button gets radius 17 and a stroke of 3.5.
        ring.radius = std::min(r.height * 0.34f, r.width * 0.5f);
        ring.stroke = std::min(r.width, r.height) * 0.07f;
        list.ui.push_back(ring);
        return;
    }
    if (sprite == "round") {  // a rounded flat shape: bars and tracks
        UiItem round = UiItem::Rectangle(r.x, r.y, r.width, r.height, base);
        // Half the shorter side gives fully round ends. A bar 20 high but filled only 6 wide gets
        // radius 3, not 10, so it stays a valid shape while nearly empty.
        round.radius = std::min(r.width, r.height) * 0.5f;
        list.ui.push_back(round);
        return;
    }
    // An index, not a pointer or iterator, since the pushes below may reallocate the list. It
    // marks where this image's sketch begins.
    const std::size_t sketch = list.ui.size();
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
    } else if (sprite.rfind("tip_", 0) == 0) {
        // How-to-play pictures: three lanes seen from above, a runner, and what the tip is about.
        rect(0.1f, 0, 0.8f, 1, {0.25f, 0.26f, 0.28f, 1});
        for (float x : {0.36f, 0.63f}) rect(x, 0.05f, 0.015f, 0.9f, {1, 1, 1, 0.8f});
        const Rgba runner{0.85f, 0.15f, 0.12f, 1}, arrow{1.0f, 0.8f, 0.15f, 1};
        // A tip name that matches none of these branches keeps just the ground and the lane lines.
        if (sprite == "tip_lanes") {
            rect(0.44f, 0.15f, 0.12f, 0.2f, runner);
            rect(0.18f, 0.22f, 0.22f, 0.06f, arrow);  // swipe left or right
            rect(0.60f, 0.22f, 0.22f, 0.06f, arrow);
        } else if (sprite == "tip_jump") {
            rect(0.14f, 0.55f, 0.72f, 0.08f, {0.9f, 0.3f, 0.2f, 1});  // a barrier
            rect(0.44f, 0.68f, 0.12f, 0.2f, runner);                  // over it
            rect(0.47f, 0.3f, 0.06f, 0.3f, arrow);                    // swipe up
        } else if (sprite == "tip_coins") {
            for (int i = 0; i < 5; ++i) rect(0.46f, 0.4f + i * 0.11f, 0.08f, 0.07f, {1.0f, 0.85f, 0.1f, 1});
            rect(0.44f, 0.12f, 0.12f, 0.2f, runner);
        }
    }
    // In place of the sketch, the renderer's picture of the scene itself where it has one.
    if (sprite.rfind("map_", 0) == 0 || sprite.rfind("tip_", 0) == 0) {
        // White apart from the image's alpha: the image's own colour goes into the sketch's base
        // rectangle, not into this item.
        UiItem picture = UiItem::Rectangle(r.x, r.y, r.width, r.height, {1, 1, 1, base.a});
        picture.picture = sprite;
        // Counted before the insertion, so it covers the sketch alone. For map_road that is 14:
        // the base, the road, ten lane marks and two verges. Those items must directly follow the
        // picture item in the list; anything pushed between them would make the count cover the
        // wrong items.
        picture.sketchItems = static_cast<int>(list.ui.size() - sketch);
        list.ui.insert(list.ui.begin() + static_cast<std::ptrdiff_t>(sketch), picture);
    }
}

}  // namespace

// Fills the list from scratch. Anything a caller set in the environment's light, fog and sky
// colours is overwritten here, while drawSky and drawUi keep the caller's choice.
void SceneRenderer::Build(eng::Engine& engine, DrawList& list, int width, int height) {
    list.Clear();
    screenEffects_.clear();
    ApplyEnvironment(engine.environment());
    list.light = light;
    list.fog = fog;
    list.sky = sky;
    // Must follow the copy of the sky on the line above, which would otherwise overwrite the
    // switch.
    list.sky.enabled = drawSky;
    list.time = static_cast<float>(engine.time());
    auto& globals = engine.shaderGlobals();
    // Looks a global up without creating it; one the scene hasn't set reads as 0, so the curve
    // strengths are then zero.
    auto global = [&](const char* name) {
        auto it = globals.find(name);
        return it == globals.end() ? 0.0f : it->second;
    };
    list.curveStrength = global("_CurveStrength");
    list.curveStrength2 = global("_CurveStrength2");
    auto rot = engine.skyMaterial().find("_Rotation");
    list.sky.rotation = rot == engine.skyMaterial().end() ? 0.0f : rot->second;

    // The camera goes into the list before the shapes are walked, because WalkShapes measures
    // pickup distances from list.camera.position, shake included.
    if (eng::Camera* cam = eng::Camera::main(); cam && cam->gameObject().activeInHierarchy()) {
        list.camera.position = ToVec(cam->transform().position());
        list.camera.rotation = ToQuat(cam->transform().rotation());
        if (cam->shake > 0) {
            // The shake moves the list's copy along the camera's own right and up axes, so it
            // stays a jitter in the picture plane whichever way the camera faces. The scene's
            // camera keeps its place.
            const eng::Vector2 d = cam->ShakeOffset(static_cast<float>(engine.time()));
            list.camera.position = list.camera.position + list.camera.Right() * d.x + list.camera.Up() * d.y;
        }
        // The aspect ratio decides the vertical field of view. A height of 0 counts as 1, which
        // keeps the division finite.
        list.camera.fovY =
            eng::Camera::ViewFieldOfView(cam->fieldOfView, static_cast<float>(width) / std::max(height, 1));
        list.camera.nearPlane = cam->nearClipPlane;
        list.camera.farPlane = cam->farClipPlane;
        list.clearColour = ToRgba(cam->backgroundColor);
        const float t = static_cast<float>(engine.time());
        // Walks start at parentless objects only. A child is reached through its parent, with the
        // parent's matrix, and starting from it here as well would draw it twice.
        for (eng::GameObject* g : engine.objects())
            if (g->IsAlive() && !g->transform().parent() && g->activeInHierarchy())
                WalkShapes(*g, Mat4::Identity(), t, list);
    } else {
        // Without a camera there is no world to see, only the UI.
        list.sky.enabled = false;
        list.clearColour = {0, 0, 0, 1};
    }

    // Each axis falls back to the framebuffer size by itself while the UI has no screen size yet.
    eng::Vector2 screen = engine.ui().screenSize;
    list.canvasWidth = screen.x > 0 ? screen.x : static_cast<float>(width);
    list.canvasHeight = screen.y > 0 ? screen.y : static_cast<float>(height);
    // Set before the UI walk, which compares it with fade-out ends and press times. It is the
    // engine's real time, separate from the time() that drives bobbing, shake and particles.
    realTime_ = engine.RealTime();
    if (drawUi) WalkUi(engine, list);
    // Runs even with drawUi off, since these effects belong to world objects. Without an active
    // camera the shape walk was skipped and there are none.
    for (const eng::ParticleSystem* ps : screenEffects_)
        particle_look::AddScreen(*ps, 0, 0, engine.time(), list);
}

void SceneRenderer::ApplyEnvironment(const eng::Environment& e) {
    light.direction = ToVec(e.sunTravel);
    light.colour = ToRgba(e.sun);
    light.ambient = ToRgba(e.skyAmbient);
    light.groundAmbient = ToRgba(e.groundAmbient);
    sky.top = ToRgba(e.skyTop);
    sky.horizon = ToRgba(e.horizon);
    sky.bottom = ToRgba(e.skyBottom);
    sky.sun = ToRgba(e.sunDisc);
    sky.sunAzimuth = e.sunAzimuth;
    sky.sunElevation = e.sunElevation;
    // The fog takes the horizon's colour, so distant shapes fade into the same colour the sky has
    // there.
    fog.colour = ToRgba(e.horizon);
    fog.start = e.fogStart;
    fog.end = e.fogEnd;
}

// Returning before the children are visited hides the whole subtree of an inactive object.
// Checking activeSelf is enough, as every ancestor has passed the same test on the way down.
void SceneRenderer::WalkShapes(eng::GameObject& object, const Mat4& parentWorld, float time, DrawList& list) {
    if (!object.activeSelf() || !object.IsAlive()) return;
    const eng::Transform& t = object.transform();
    const Mat4 world =
        parentWorld * Mat4::Trs(ToVec(t.localPosition()), ToQuat(t.localRotation()), ToVec(t.localScale()));
    // The shadow is placed under the object's own origin and its height is taken from there, so a
    // figure standing on the ground needs its origin at its feet to get the full-strength shadow.
    if (object.GetComponent<eng::Animator>())
        AddShadow(world.Translation(), kFigureShadow, kFigureShadow, list);

    for (const auto& c : object.components()) {
        if (auto* shape = dynamic_cast<const eng::Shape*>(c.get())) {
            ShapeItem item;
            item.kind = ToKind(shape->kind);
            // Multiplied on the right, the offset is in the object's own space and turns and
            // scales with it.
            item.world = world * Mat4::Translate(ToVec(shape->offset));
            if (shape->bob != 0) {
                // Neighbours along the track float a little out of step, like a wave down a row.
                const Vec3 at = item.world.Translation();
                // The phase grows by 0.6 radians per unit of z, so pickups 2 units apart are 1.2
                // radians out of step. The lift swings between -bob and +bob, one swing taking
                // 1.25 seconds.
                const float lift =
                    shape->bob * std::sin(2 * eng::Mathf::PI * kBobPerSecond * time + at.z * 0.6f);
                // Multiplied on the left, the lift is along the world's up axis even for a tilted
                // or spinning pickup.
                item.world = Mat4::Translate({0, lift, 0}) * item.world;
                // A pickup the runner has passed, between it and the camera, shrinks as it nears
                // the lens instead of filling the view.
                const float near = (at - list.camera.position).Length();
                // The distance uses the place before the lift, so the size doesn't pulse with the
                // bobbing.
                if (near < kPickupFullSizeDistance) {
                    // Falls linearly from 1 at 7 units: at 5.25 units the factor is 1.75 / 3.5 =
                    // 0.5. From about 4 units inwards the floor of 0.15 holds, which also keeps
                    // the scale from reaching zero or turning negative closer than 3.5.
                    const float keep =
                        std::max(kPickupNearestScale, (near - kPickupGoneDistance) /
                                                          (kPickupFullSizeDistance - kPickupGoneDistance));
                    // Multiplied on the right, the scale works about the shape's own origin, so
                    // the pickup shrinks where it is and doesn't slide.
                    item.world = item.world * Mat4::Scale({keep, keep, keep});
                }
            }
            item.size = ToVec(shape->size);
            item.colour = ToRgba(shape->color);
            item.look = ToLook(shape->look);
            item.mesh = shape->mesh;
            list.shapes.push_back(item);
            if (shape->shadow > 0) {
                // As deep as the shape reaches along the track, at least as wide as asked. A mesh
                // reaches as far as its own box, scaled by the size.
                float extent[3] = {item.size.x, item.size.y, item.size.z}, centre[3] = {0, 0, 0};
                if (item.kind == ShapeKind::Mesh) {
                    float low[3], high[3];
                    eng::MeshLibrary::Bounds(item.mesh, low, high);
                    for (int k = 0; k < 3; ++k) {
                        // The centre must be worked out before the next line changes the extent,
                        // which is still the plain size here. With bounds -1 to 3 and size 2, the
                        // centre is 1 * 2 = 2 and the extent then becomes 2 * 4 = 8.
                        centre[k] = (low[k] + high[k]) / 2 * extent[k];
                        extent[k] *= high[k] - low[k];
                    }
                }
                // Adding up the absolute matrix entries of a row times the extents gives the size
                // of the turned box along that world axis: row 2 for z, row 1 for y. A box 1 wide
                // and 4 long, turned 45 degrees about y, reaches 0.707 * 1 + 0.707 * 4, about
                // 3.54, along the track.
                float depth = 0, tall = 0;
                for (int col = 0; col < 3; ++col) {
                    depth += std::fabs(item.world.At(2, col)) * extent[col];
                    tall += std::fabs(item.world.At(1, col)) * extent[col];
                }
                // Measured from the shape's underside: a bus on the road is not "up in the air".
                Vec3 foot = item.world.TransformPoint({centre[0], centre[1], centre[2]});
                // From the centre down half the height to the underside. A box 2 tall centred at y
                // 1 has its foot at 0 and a full shadow; the lift is already in the matrix, so a
                // bobbing shape's shadow changes with it.
                foot.y -= tall / 2;
                AddShadow(foot, shape->shadow, std::max(shape->shadow, depth), list);
            }
        } else if (auto* ps = dynamic_cast<const eng::ParticleSystem*>(c.get())) {
            // An effect on a UI object draws with its rect, in the UI walk.
            if (!ps->enabled() || !ps->isPlaying() || object.GetComponent<eng::RectTransform>()) continue;
            // Kept as raw pointers for later in the same Build; the next Build clears the list
            // before anything reads it.
            if (particle_look::OnScreen(*ps))
                screenEffects_.push_back(ps);  // over the whole UI, once it is drawn
            else
                particle_look::AddWorld(*ps, world.Translation() + ToVec(ps->offset),
                                        eng::Engine::Current().time(), list);
        }
    }
    // Children get the object's matrix, not the shape's, so a shape's offset, bobbing and
    // shrinking don't move what hangs below it.
    for (eng::Transform* child : t.children()) WalkShapes(child->gameObject(), world, time, list);
}

void SceneRenderer::AddShadow(Vec3 above, float width, float depth, DrawList& list) {
    // Higher up, the shadow shrinks and fades, as a soft one does.
    const float height = std::max(above.y, 0.0f);
    // The blob lies flat at kShadowY whatever the height; the height changes only its size and
    // strength. At height 2 it shrinks to 1 / 1.24, about 0.81, and its alpha drops from 0.42 to
    // 0.42 / 1.7, about 0.25. Points below the ground count as height 0.
    ShapeItem blob;
    blob.kind = ShapeKind::Box;
    const float shrink = 1 / (1 + height * 0.12f);
    blob.world = Mat4::Translate({above.x, kShadowY, above.z});
    blob.size = {width * shrink * 1.15f, 0.01f, depth * shrink * 1.1f};
    blob.colour = {0.05f, 0.06f, 0.1f, kShadowAlpha / (1 + height * 0.35f)};
    blob.look = Look::Shadow;
    list.shapes.push_back(blob);
}

void SceneRenderer::WalkUi(eng::Engine& engine, DrawList& list) {
    // Canvases by sorting order (creation order among equals), each tree depth first. The sort key
    // carries the creation order, so a sort that needs no buffer keeps equal canvases as made.
    uiRoots_.clear();
    const auto& objects = engine.objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        eng::GameObject* g = objects[i];
        // Only a canvas on a parentless object starts a walk of its own. One lower in a tree is
        // drawn at its place in that tree, and its sorting order isn't consulted.
        if (!g->IsAlive() || g->transform().parent() || !g->activeInHierarchy()) continue;
        if (auto* canvas = g->GetComponent<eng::Canvas>()) uiRoots_.push_back({canvas->sortingOrder, i, g});
    }
    std::sort(uiRoots_.begin(), uiRoots_.end(), [](const UiRoot& a, const UiRoot& b) {
        // No two entries share a seq, so the order is total and std::sort, which isn't stable,
        // can't swap equal canvases between frames.
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    const eng::Vector2 screen = engine.ui().screenSize;
    const eng::Button* focused = engine.ui().focusedButton();
    for (const UiRoot& root : uiRoots_) {
        const float scale = root.object->GetComponent<eng::Canvas>()->ScaleFactor(screen);
        // Reset for each canvas, or a mark found on an earlier one would be ringed again on those
        // after it.
        focus_ = {};
        // The root starts with the identity: scale 1, no shift, alpha 1, not disabled. Assigning
        // keeps the vector's storage from earlier walks.
        uiStack_.assign(1, {root.object, false, 1, {}, 1});
        while (!uiStack_.empty()) {
            // Copied, not bound by reference: the entry is popped at once, and the values are
            // changed below before they are handed to the children.
            auto [g, disabled, drawScale, shift, alpha] = uiStack_.back();
            uiStack_.pop_back();
            if (!g->IsAlive()) continue;
            auto* rt = g->GetComponent<eng::RectTransform>();
            if (!g->activeSelf()) {
                // Switched off a moment ago: drawn a little longer, fading out.
                if (!rt || rt->fadeOutUntil <= realTime_ || rt->fadeSeconds <= 0) continue;
                // With fadeSeconds 0.2 and 0.05 seconds left the alpha is multiplied by 0.25. The
                // cap at 1 covers an end set further ahead than the fade is long.
                alpha *= static_cast<float>(std::min(1.0, (rt->fadeOutUntil - realTime_) / rt->fadeSeconds));
            }
            // Where it is drawn: moved by its offset, then grown (or pressed smaller) about its centre.
            float grow = 1;
            if (rt) {
                // The offset is in canvas units, so the canvas scale turns it into screen pixels.
                // It then takes the scale gathered from the ancestors, so a panel drawn at half
                // size moves its children half as far.
                const eng::Vector2 d = rt->drawOffset * scale;
                shift = shift + d * drawScale;
                grow = rt->drawScale;
                alpha *= rt->drawAlpha;
            }
            // Only a button that shows itself looks disabled: an invisible catcher's label stays as it is.
            if (auto* button = g->GetComponent<eng::Button>()) {
                auto* image = g->GetComponent<eng::Image>();
                const bool shows = image && image->color.a > 0;
                // Once set, this goes to the whole subtree and no child clears it, so the label
                // and icons inside grey out with the button.
                if (shows && (!button->interactable || !button->enabled())) disabled = true;
                if (shows && rt && !disabled &&
                    (button->pressedLook || realTime_ - button->pressedAt < kPressShows))
                    grow *= ui_look::kPressedScale;
            }
            if (rt && grow != 1) {
                // Keeps the centre fixed: with grow 0.9, no earlier scale and the centre at 100,
                // the shift gains 10, so 100 maps to 90 + 10 = 100 and an edge at 80 to 82. The
                // shift must be worked out before drawScale takes in grow.
                const eng::Vector2 c = rt->ScreenRect().center();
                shift = shift + c * (drawScale * (1 - grow));
                drawScale *= grow;
            }
            // AddUiElement lays its items out as if nothing were moved or scaled. Everything it
            // appended from this index on then gets this entry's transform, so a new kind of
            // element needs no transform code of its own.
            const std::size_t first = list.ui.size();
            AddUiElement(*g, disabled, list);
            for (std::size_t i = first; i < list.ui.size(); ++i) {
                UiItem& u = list.ui[i];
                if (drawScale != 1) {
                    u.x *= drawScale, u.y *= drawScale;
                    u.width *= drawScale, u.height *= drawScale, u.fontSize *= drawScale;
                    u.radius *= drawScale, u.soft *= drawScale, u.stroke *= drawScale, u.clipY *= drawScale;
                }
                u.x += shift.x, u.y += shift.y;
                u.colour.a *= alpha;
            }
            // The test for a focused button comes first because, with none, an object without a
            // Button would match it, null against null. A button still fading out after being
            // switched off gets no ring, as it is no longer active.
            if (focused && rt && g->GetComponent<eng::Button>() == focused && g->activeInHierarchy()) {
                const eng::Rect r = rt->ScreenRect();
                const auto* image = g->GetComponent<eng::Image>();
                focus_.found = true;
                // Stored as already drawn, with scale and shift applied, so the ring made from it
                // later needs only the alpha.
                focus_.x = r.x * drawScale + shift.x, focus_.y = r.y * drawScale + shift.y;
                focus_.width = r.width * drawScale, focus_.height = r.height * drawScale;
                focus_.pill = image && (image->sprite == "pill" || ui_look::IsIcon(image->sprite));
                focus_.unit = scale;
                focus_.alpha = alpha;
            }
            const auto& children = g->transform().children();
            // Pushed in reverse because the stack pops the last one first. The first child and its
            // whole subtree are thus drawn before the next sibling, which lies over them.
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                uiStack_.push_back({&(*it)->gameObject(), disabled, drawScale, shift, alpha});
        }
        if (focus_.found) {
            const std::size_t first = list.ui.size();
            ui_look::FocusRing(focus_.x, focus_.y, focus_.width, focus_.height, focus_.unit, focus_.pill,
                               list);
            for (std::size_t i = first; i < list.ui.size(); ++i) list.ui[i].colour.a *= focus_.alpha;
        }
    }
}

// Appends an object's parts from back to front: image, text, particles, then a default slider. An
// object without a RectTransform adds nothing.
void SceneRenderer::AddUiElement(eng::GameObject& g, bool disabled, DrawList& list) {
    auto* rt = g.GetComponent<eng::RectTransform>();
    if (!rt) return;
    const eng::Rect r = rt->ScreenRect();
    eng::Canvas* canvas = eng::Canvas::Of(g);
    const float scale = canvas ? canvas->ScaleFactor(eng::Engine::Current().ui().screenSize) : 1.0f;

    if (auto* image = g.GetComponent<eng::Image>(); image && image->enabled()) {
        Rgba c = ToRgba(image->color);
        auto* button = g.GetComponent<eng::Button>();
        if (disabled) c = Disabled(c);
        eng::Rect filled = r;
        filled.width *= std::clamp(image->fillAmount, 0.0f, 1.0f);  // fills from the left
        // A visible button without a sprite gets the styled button over its full rect, whatever
        // its fill. Other images use the filled width, and a partly filled picture becomes a flat
        // bar unless it is "round", since a sketch drawn into the narrower rect would be squeezed.
        if (button && image->sprite.empty() && c.a > 0) {
            ui_look::ButtonState state;
            state.disabled = disabled;
            state.pressed = button->pressedLook || realTime_ - button->pressedAt < kPressShows;
            state.hovered = button->hovered;
            state.selected = button->selected;
            ui_look::Button(r.x, r.y, r.width, r.height, c, scale, state, list);
        } else if (!image->sprite.empty() && (image->fillAmount >= 1 || image->sprite == "round"))
            DrawPicture(image->sprite, filled, c, scale, list);
        else
            list.ui.push_back(UiItem::Rectangle(filled.x, filled.y, filled.width, filled.height, c));
    }
    if (auto* text = g.GetComponent<eng::Text>(); text && text->enabled() && !text->text.empty()) {
        const Rgba colour = disabled ? DisabledLabel(ToRgba(text->color)) : ToRgba(text->color);
        // shownText takes the place of the text when it isn't empty, yet the check above is on the
        // text itself, so a label with an empty text draws nothing.
        const std::string& shown = text->shownText.empty() ? text->text : text->shownText;
        UiItem label = UiItem::Label(shown, r.x, r.y, r.width, r.height, text->fontSize * scale, colour,
                                     HorizontalOf(text->alignment), VerticalOf(text->alignment));
        label.wrap = true;
        label.face = text->bold ? 1 : 0;  // bold labels are titles, numbers and buttons
        if (text->outline.a > 0) {
            // Copies all round in the outline's colour, under the text: it reads on any background.
            UiItem ring = label;
            ring.colour = ToRgba(text->outline);
            // At font size 40 the share gives 2 pixels and the minimum of 2.5 wins; at 80 it gives
            // 4. The font size here includes the canvas scale but not the walk's scaling, which
            // comes later.
            const float d = std::max(kOutlineMinimum, label.fontSize * kOutlineShare);
            for (int i = 0; i < 8; ++i) {
                // Eight copies at 45 degree steps, all the same distance d from the label, so the
                // outline is as wide on the diagonals as on the sides.
                const float a = i * eng::Mathf::PI / 4;
                ring.x = label.x + d * std::cos(a);
                ring.y = label.y + d * std::sin(a);
                list.ui.push_back(ring);
            }
        }
        // Pushed after the outline copies, so the text itself lies on top of them.
        list.ui.push_back(label);
    }
    // An effect on a UI object plays from the middle of its rect and is appended here, so it also
    // takes the walk's scale, shift and alpha.
    if (auto* ps = g.GetComponent<eng::ParticleSystem>(); ps && ps->enabled() && ps->isPlaying())
        particle_look::AddScreen(*ps, r.x + r.width / 2, r.y + r.height / 2, eng::Engine::Current().time(),
                                 list);
    // A slider without pictures of its own among its children (a caption or an icon may be one) gets a track,
    // a fill and a handle.
    auto ownLook = [&g] {
        // Looks at direct children only. One image that isn't an icon is enough to count as the
        // slider's own look, whether or not that image is enabled.
        for (eng::Transform* c : g.transform().children())
            if (auto* image = c->gameObject().GetComponent<eng::Image>();
                image && !ui_look::IsIcon(image->sprite))
                return true;
        return false;
    };
    if (auto* slider = g.GetComponent<eng::Slider>(); slider && slider->enabled() && !ownLook()) {
        const float t = slider->HandlePosition();
        float trackH = r.height * 0.4f, trackY = r.y + (r.height - trackH) / 2;
        auto round = [&](float x, float y, float w, float h, Rgba c) {
            UiItem u = UiItem::Rectangle(x, y, w, h, c);
            u.radius = std::min(w, h) * 0.5f;
            list.ui.push_back(u);
        };
        // Drawn track first, then fill, then handle. In a 200 x 20 rect with t at 0.25, the track
        // is 8 high and starts 6 up, the fill is 50 wide, and the handle is 16 across, starting at
        // 42 to be centred on the fill's end. At t 0 or 1 half the handle sticks out past the
        // rect.
        round(r.x, trackY, r.width, trackH, kSliderTrack);
        round(r.x, trackY, r.width * t, trackH, kSliderFill);
        float handle = r.height * 0.8f;
        round(r.x + r.width * t - handle / 2, r.y + (r.height - handle) / 2, handle, handle, kSliderHandle);
    }
}

}  // namespace render
