#pragma once
// What the renderer draws in one frame, as plain data: filled in by the scene walk (or by hand in
// tests and tools) and consumed by Renderer::Render. Nothing here touches OpenGL.
#include <string>
#include <vector>

#include "render/mat4.h"

namespace render {

struct Camera {
    Vec3 position{0, 0, 0};
    Quat rotation{};  // x, y, z, w; identity looks along +z with +y up
    float fovY = 60;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000;

    Vec3 Forward() const { return rotation.Rotate({0, 0, 1}); }
    Vec3 Up() const { return rotation.Rotate({0, 1, 0}); }
    Vec3 Right() const { return rotation.Rotate({1, 0, 0}); }
    // World to eye space. The eye looks down -z as OpenGL expects, so the left-handed world is
    // mirrored in z here once.
    Mat4 View() const;
    Mat4 Projection(float aspect) const;
};

// Mesh: a mesh of eng::MeshLibrary, in its own units times the item's size.
enum class ShapeKind { Box, Sphere, Cylinder, Capsule, Mesh };

// Surface looks a shape can take on top of its colour.
enum class Look {
    Plain,
    Striped,   // diagonal light bands, for barriers and warning marks
    Sparkle,   // glints and a soft pulse, for pickups
    Spin,      // turns about its own up axis as time passes
    Glow,      // lit from within: ignores the light, pulses softly
    Sleepers,  // wooden sleepers across the shape's length, on its own colour as the ballast
    Shadow,    // a soft dark blob fading out from the centre: lay it flat on the ground, blended
};

struct ShapeItem {
    ShapeKind kind = ShapeKind::Box;
    Mat4 world{};        // the object's world matrix
    Vec3 size{1, 1, 1};  // full extents in the object's local units (diameter for round shapes)
    Rgba colour{};       // alpha below 1 draws blended, after the opaque shapes
    Look look = Look::Plain;
    int mesh = -1;  // the library mesh of a Mesh item
};

struct Fog {
    bool enabled = true;
    Rgba colour{0.78f, 0.86f, 0.95f, 1};  // the sky's horizon, so the far world melts into it
    // The run scenes stream tiles about 100 units ahead of the camera: the fog starts past the
    // near tiles and has all but hidden the last one, so the world fades out instead of ending.
    float start = 30;  // distance from the camera where fog begins
    float end = 115;   // distance where it fully hides a shape
};

struct Light {
    Vec3 direction{-0.35f, -0.8f, 0.45f};  // the way the light travels
    Rgba colour{1, 0.97f, 0.9f, 1};
    Rgba ambient{0.45f, 0.48f, 0.55f, 1};        // from the sky, on faces turned up
    Rgba groundAmbient{0.45f, 0.48f, 0.55f, 1};  // from the ground, on faces turned down
};

struct Sky {
    bool enabled = true;
    Rgba top{0.25f, 0.5f, 0.9f, 1};
    Rgba horizon{0.78f, 0.86f, 0.95f, 1};
    Rgba bottom{0.55f, 0.6f, 0.65f, 1};
    Rgba sun{1, 0.95f, 0.8f, 1};
    float rotation = 0;  // the sky material's "_Rotation", degrees about the world up axis
    // Where the sun's disc sits on the unturned sky, in degrees.
    float sunAzimuth = 35, sunElevation = 22;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// One UI element in canvas pixels, origin bottom-left, y up. Items draw in list order.
struct UiItem {
    enum class Kind { Rect, Text };
    Kind kind = Kind::Rect;
    float x = 0, y = 0, width = 0, height = 0;  // rect; text is laid out inside it
    Rgba colour{};                              // alpha blends
    // Text only.
    std::string text;
    float fontSize = 24;  // canvas pixels from the font's ascent to its descent
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = false;  // break lines at spaces to fit the rect's width
    int face = 0;       // 0: the text face, 1: the display face (titles, numbers, buttons)

    // Rect only: a shape drawn by its distance to the edge, so it stays crisp at any size.
    float radius = 0;    // rounded corners, canvas pixels (half the shorter side: a disc or a pill)
    float soft = 0;      // edge blurred over this many canvas pixels (a soft shadow); 0 is crisp
    float stroke = 0;    // > 0: only a ring this wide inside the edge
    float angle = 0;     // radians, turned about the centre
    float squash = 1;    // after turning, the height is scaled by this (a diamond from a square)
    float clipY = 1e4f;  // parts above this height over the centre (before turning) are cut off
    // A picture the renderer drew of a scene (its sprite name), faded by the colour's alpha; it
    // stands for the sketch of it in the next sketchItems items. Without such a picture the item
    // draws nothing and the sketch shows.
    std::string picture;
    int sketchItems = 0;

    static UiItem Rectangle(float x, float y, float w, float h, Rgba c) {
        UiItem u;
        u.x = x, u.y = y, u.width = w, u.height = h, u.colour = c;
        return u;
    }
    static UiItem Label(const std::string& text, float x, float y, float w, float h, float fontSize, Rgba c,
                        HAlign ha = HAlign::Left, VAlign va = VAlign::Top) {
        UiItem u = Rectangle(x, y, w, h, c);
        u.kind = Kind::Text;
        u.text = text;
        u.fontSize = fontSize;
        u.hAlign = ha;
        u.vAlign = va;
        return u;
    }
};

struct DrawList {
    Camera camera;
    std::vector<ShapeItem> shapes;
    Fog fog;
    Light light;
    Sky sky;
    Rgba clearColour{0.78f, 0.86f, 0.95f, 1};  // seen only where neither sky nor shapes draw
    float curveStrength = 0;                   // "_CurveStrength": bend down along the track
    float curveStrength2 = 0;                  // "_CurveStrength2": bend sideways
    float time = 0;                            // seconds, drives the animated looks

    // The UI canvas size in canvas pixels; 0 means the framebuffer's own pixels.
    float canvasWidth = 0, canvasHeight = 0;
    std::vector<UiItem> ui;

    void Clear() {
        shapes.clear();
        ui.clear();
    }
};

}  // namespace render
