/*
 * Builds the body, head, legs and arms of a figure as separate meshes from its measures, colours
 * and outfit, and registers them by name. FigurePartMesh hands the library a callback; when that
 * runs, Build picks the function for the part, which fills a MeshBuilder, and Untinted then
 * divides the shape's tint out of the vertex colours. Limbs hang down from a joint at their
 * origin, while the body and head are built round theirs, and the figure faces +z. Outfit mostly
 * chooses surfaces and added details over shared proportions, but the robot has a head of its own.
 */
#include "content/art/character_models.h"

#include <cmath>
#include <vector>

#include "content/art/art_kit.h"
#include "engine/mesh/mesh.h"

namespace content::art {

namespace {

using eng::Color;
using eng::MeshBuilder;
using eng::Vector2;
using eng::Vector3;

constexpr Color kEyeWhite{0.98f, 0.98f, 0.98f, 1};
// Also colours the dark stroke on the Track outfit's number bib, so a change here shows in both
// places.
constexpr Color kPupil{0.08f, 0.07f, 0.1f, 1};
constexpr Color kMouth{0.45f, 0.1f, 0.1f, 1};
constexpr Color kSole{0.95f, 0.95f, 0.95f, 1};
constexpr Color kTrimGlow{0.3f, 0.9f, 1.0f, 1};

// Cloth, Skin and Metal differ only in shine: 0.1, 0.15 and 1. They share a last value of 0.8,
// which Matte, Shiny and Lit leave at 0.
eng::Surface Cloth(Color c) {
    return {c, 0.1f, 0, 0.8f};
}
eng::Surface Skin(Color c) {
    return {c, 0.15f, 0, 0.8f};
}
eng::Surface Metal(Color c) {
    return {c, 1.0f, 0, 0.8f};
}

// A limb: a tube that narrows a little towards its end, from the joint at the origin downwards.
void Limb(MeshBuilder& b, float length, float top, float bottom, const eng::Surface& s, float from = 0) {
    // The profile runs from the bottom up as radius and height, so the widths are halved. It
    // starts and ends at radius 0, which closes both ends. The rounded top rises 0.45 of the top
    // width above the joint, so it reaches into whatever the limb hangs from; `from` moves the
    // whole limb down.
    b.Lathe({{0, -from - length},
             {bottom * 0.5f, -from - length},
             {bottom * 0.5f, -from - length + bottom * 0.3f},
             {top * 0.5f, -from - top * 0.2f},
             {top * 0.5f, -from},
             {top * 0.25f, -from + top * 0.35f},
             {0, -from + top * 0.45f}},
            12, s);
}

eng::Mesh Leg(const FigureStyle& f, bool left) {
    MeshBuilder b;
    const bool robot = f.outfit == Outfit::Robot;
    // The tube stops inside the shoe, so no gap shows at the ankle. With legWidth 0.2 and
    // legLength 0.8, shoeH is 0.15 and the tube ends at -0.71, while the shoe below spans about
    // -0.78 to -0.63.
    const float shoeH = f.legWidth * 0.75f, len = f.legLength - shoeH * 0.6f;
    Limb(b, len, f.legWidth * 1.05f, f.legWidth * 0.8f, robot ? Metal(f.legs) : Cloth(f.legs));
    if (f.outfit == Outfit::Track)  // a stripe down the outside of the leg
        b.RoundedBox({0.03f, len * 0.85f, 0.05f}, 0.01f, Cloth(f.accent),
                     At({(left ? -1.0f : 1.0f) * f.legWidth * 0.48f, -len * 0.5f, 0}));
    if (robot) b.Sphere(f.legWidth * 0.9f, 12, Metal(Darker(f.legs)), At({0, -len * 0.5f, 0}));
    // The shoe: a rounded block longer to the front, on a pale sole.
    const float shoeY = -f.legLength + shoeH / 2, shoeL = f.legWidth * 1.7f;
    b.RoundedBox({f.legWidth * 1.1f, shoeH, shoeL}, shoeH * 0.4f, robot ? Metal(f.shoes) : Cloth(f.shoes),
                 At({0, shoeY + shoeH * 0.12f, shoeL * 0.22f}));
    // Slightly wider and longer than the shoe, so the sole shows as a rim. Suit and Ninja take
    // half the shoe's brightness in place of the pale sole.
    b.RoundedBox({f.legWidth * 1.14f, shoeH * 0.3f, shoeL * 1.04f}, shoeH * 0.12f,
                 Cloth(f.outfit == Outfit::Suit || f.outfit == Outfit::Ninja ? Darker(f.shoes, 0.5f) : kSole),
                 At({0, shoeY - shoeH * 0.32f, shoeL * 0.22f}));
    return b.Take();
}

eng::Mesh Arm(const FigureStyle& f) {
    MeshBuilder b;
    const bool robot = f.outfit == Outfit::Robot;
    const bool bare = f.outfit == Outfit::Tank;
    // `reach` is the depth of the fist's centre, set back from armLength to leave room for the
    // hand. With armWidth 0.1 and armLength 0.6, hand is 0.135 and reach about 0.54; the fist,
    // stretched by 1.1, then ends near -0.61, just past armLength.
    const float hand = f.armWidth * 1.35f, reach = f.armLength - hand * 0.45f;
    const float sleeve = bare ? reach * 0.25f : reach * 0.82f;
    Limb(b, sleeve, f.armWidth * 1.08f, f.armWidth, robot ? Metal(f.sleeves) : Cloth(f.sleeves));
    // The forearm starts 0.2 of the arm's width above the sleeve's end, so the two tubes overlap.
    // Its lower end rises by the same amount, which still leaves it well inside the fist.
    Limb(b, reach - sleeve, f.armWidth * 0.85f, f.armWidth * 0.8f,
         robot ? Metal(Darker(f.sleeves)) : Skin(f.skin), sleeve - f.armWidth * 0.2f);
    if (f.outfit == Outfit::Track || f.outfit == Outfit::Hoodie)  // a cuff
        b.Cylinder(f.armWidth * 1.12f, f.armWidth * 0.3f, 12, Cloth(Darker(f.sleeves, 0.8f)),
                   At({0, -sleeve, 0}));
    // The hand: a fist with a thumb.
    const Color handColour = robot ? Darker(f.sleeves, 0.8f) : f.outfit == Outfit::Ninja ? f.body : f.skin;
    const eng::Surface hs = robot ? Metal(handColour) : Skin(handColour);
    b.Sphere(hand, 12, hs, At({0, -reach, 0}, {}, {1, 1.1f, 1}));
    // The thumb points forward along +z and nothing in the arm is offset in x, so one mesh fits
    // either side.
    b.Sphere(hand * 0.45f, 8, hs, At({0, -reach + hand * 0.15f, hand * 0.42f}));
    return b.Take();
}

eng::Mesh Body(const FigureStyle& f) {
    MeshBuilder b;
    const float w = f.bodyWidth, h = f.bodyHeight, d = f.bodyDepth;
    const bool robot = f.outfit == Outfit::Robot;
    const eng::Surface main = robot ? Metal(f.body) : Cloth(f.body);
    // The torso, a little wider at the chest; the hips below it in the legs' colour hide the joints.
    b.RoundedBox({w, h * 0.7f, d}, d * 0.35f, main, At({0, h * 0.12f, 0}));
    // The boxes overlap downwards: the chest ends at -0.23h, this one spans about -0.45h to 0, and
    // the hips begin at -0.31h. Keep the overlaps when changing a height, or the torso splits.
    b.RoundedBox({w * 0.92f, h * 0.45f, d * 0.94f}, d * 0.3f, main, At({0, -h * 0.22f, 0}));
    b.RoundedBox({w * 0.9f, h * 0.28f, d * 0.95f}, d * 0.3f, robot ? Metal(f.legs) : Cloth(f.legs),
                 At({0, -h * 0.45f, 0}));
    // The neck.
    b.Cylinder(f.headSize * 0.35f, h * 0.25f, 10, robot ? Metal(Darker(f.body)) : Skin(f.skin),
               At({0, h * 0.5f, 0}));
    // The chest's front face. Thin details are centred on it or a little ahead, so a pocket 0.04
    // thick stands out by 0.02.
    const float front = d * 0.5f;
    switch (f.outfit) {
        case Outfit::Hoodie:
            // The hood lying on the back, a pocket in front and its strings.
            b.RoundedBox({w * 0.7f, h * 0.3f, d * 0.5f}, d * 0.2f, Cloth(Darker(f.body, 0.85f)),
                         At({0, h * 0.38f, -d * 0.45f}, {-20, 0, 0}));
            b.RoundedBox({w * 0.62f, h * 0.2f, 0.04f}, 0.02f, Cloth(Darker(f.body, 0.85f)),
                         At({0, -h * 0.18f, front}));
            for (float x : {-0.06f, 0.06f})
                b.Cylinder(0.025f, h * 0.22f, 6, Cloth(f.accent), At({x, h * 0.25f, front + 0.02f}));
            break;
        case Outfit::Track:
            // Two stripes round the chest and a number bib.
            for (float y : {h * 0.12f, h * 0.26f})
                b.RoundedBox({w * 1.02f, 0.05f, d * 1.04f}, 0.02f, Cloth(f.accent), At({0, y, 0}));
            b.RoundedBox({w * 0.4f, h * 0.26f, 0.03f}, 0.01f, Cloth({0.97f, 0.97f, 0.97f, 1}),
                         At({0, -h * 0.12f, front + 0.01f}));
            // The bib's face is 0.025 ahead of the chest (0.01 plus half of 0.03). The stroke
            // spans 0.02 to 0.04, so it is rooted in the bib and clearly in front of it.
            b.RoundedBox({0.03f, h * 0.14f, 0.02f}, 0.01f, Cloth(kPupil), At({0, -h * 0.12f, front + 0.03f}));
            break;
        case Outfit::Tank:
            // A vest with a wide stripe, a heavy belt with a gold buckle.
            b.RoundedBox({w * 1.02f, h * 0.12f, d * 1.04f}, 0.03f, Cloth(f.accent), At({0, h * 0.18f, 0}));
            // The belt spans -0.37h to -0.27h and is wider than the boxes under it, so it covers
            // the edge where the hips begin at -0.31h.
            b.RoundedBox({w * 0.96f, h * 0.1f, d * 1.02f}, 0.03f, Cloth({0.15f, 0.1f, 0.08f, 1}),
                         At({0, -h * 0.32f, 0}));
            b.RoundedBox({w * 0.2f, h * 0.12f, 0.04f}, 0.02f, Shiny({1, 0.8f, 0.2f, 1}),
                         At({0, -h * 0.32f, d * 0.52f}));
            break;
        case Outfit::Backpack:
            // A backpack with a flap and two straps over the shoulders.
            b.RoundedBox({w * 0.75f, h * 0.62f, d * 0.6f}, d * 0.22f, Cloth(f.accent),
                         At({0, 0, -d * 0.75f}));
            // The flap is a little larger than the bag on every side it covers and rises 0.03h
            // above the bag's top. The bag itself sinks 0.05d into the back, so it doesn't float.
            b.RoundedBox({w * 0.77f, h * 0.2f, d * 0.64f}, d * 0.1f, Cloth(Darker(f.accent)),
                         At({0, h * 0.24f, -d * 0.76f}));
            for (float x : {-w * 0.28f, w * 0.28f})
                b.RoundedBox({0.06f, h * 0.7f, 0.03f}, 0.01f, Cloth(Darker(f.accent)),
                             At({x, h * 0.05f, front}));
            break;
        case Outfit::Robot:
            // A chest panel with glowing lights, and glowing trim round the waist.
            b.RoundedBox({w * 0.6f, h * 0.32f, 0.04f}, 0.02f, Metal(Darker(f.body, 0.6f)),
                         At({0, h * 0.12f, front}));
            // i - 1 gives -1, 0 and 1, which spaces the lights evenly about the middle; the middle
            // one is red.
            for (int i = 0; i < 3; ++i)
                b.Sphere(0.06f, 8, Lit(i == 1 ? Color{1, 0.3f, 0.3f, 1} : kTrimGlow),
                         At({(i - 1) * w * 0.16f, h * 0.14f, front + 0.025f}));
            b.RoundedBox({w * 0.96f, 0.04f, d * 1.02f}, 0.015f, Lit(kTrimGlow), At({0, -h * 0.3f, 0}));
            break;
        case Outfit::Ninja:
            // A red sash with its knot and tails at the side.
            b.RoundedBox({w * 0.98f, h * 0.1f, d * 1.04f}, 0.03f, Cloth(f.accent), At({0, -h * 0.28f, 0}));
            b.Sphere(0.09f, 8, Cloth(f.accent), At({w * 0.38f, -h * 0.28f, front}));
            b.RoundedBox({0.05f, h * 0.3f, 0.03f}, 0.015f, Cloth(f.accent),
                         At({w * 0.42f, -h * 0.45f, front}, {0, 0, 12}));
            break;
        case Outfit::Suit:
            // A white shirt front, lapels, a bow tie and the jacket's tails behind.
            b.Extrude({{-w * 0.16f, h * 0.45f}, {w * 0.16f, h * 0.45f}, {0, -h * 0.05f}}, 0.03f,
                      Cloth({0.97f, 0.97f, 0.97f, 1}), At({0, 0, front + 0.005f}));
            // The shirt, lapels and bow tie are each thicker and set farther forward than the
            // last, so they layer without sharing a front plane. Multiplying x by `side` also
            // reverses the direction of the outline, so Extrude receives both windings here, as it
            // does for the two halves of the bow.
            for (float side : {-1.0f, 1.0f})
                b.Extrude(
                    {{side * w * 0.16f, h * 0.45f}, {side * w * 0.28f, h * 0.3f}, {side * 0.01f, -h * 0.08f}},
                    0.035f, Cloth(Darker(f.body, 0.7f)), At({0, 0, front + 0.012f}));
            b.Extrude({{-0.09f, 0.04f}, {0, 0}, {-0.09f, -0.04f}}, 0.04f, Cloth({0.8f, 0.1f, 0.12f, 1}),
                      At({0, h * 0.42f, front + 0.03f}));
            b.Extrude({{0.09f, 0.04f}, {0, 0}, {0.09f, -0.04f}}, 0.04f, Cloth({0.8f, 0.1f, 0.12f, 1}),
                      At({0, h * 0.42f, front + 0.03f}));
            for (float x : {-w * 0.2f, w * 0.2f})
                b.RoundedBox({w * 0.3f, h * 0.5f, 0.05f}, 0.02f, Cloth(f.body),
                             At({x, -h * 0.55f, -d * 0.45f}, {-12, 0, 0}));
            break;
    }
    return b.Take();
}

eng::Mesh Head(const FigureStyle& f) {
    MeshBuilder b;
    // Nearly every measure of the head is a fraction of s, so the face scales with headSize.
    // `front` lies a little inside the sphere's surface, because features away from the centre
    // line must follow its curve back.
    const float s = f.headSize, r = s / 2, front = r * 0.92f;
    if (f.outfit == Outfit::Robot) {
        // A rounded box with a dark visor and glowing eyes, metal ear discs.
        b.RoundedBox({s * 0.95f, s * 0.9f, s * 0.9f}, s * 0.2f, Metal(f.body));
        b.RoundedBox({s * 0.75f, s * 0.3f, 0.04f}, 0.03f, Shiny({0.08f, 0.1f, 0.14f, 1}),
                     At({0, s * 0.05f, s * 0.45f}));
        // Plate thicknesses are fixed but their positions scale. The visor's face is at 0.45s +
        // 0.02 and the eyes' at 0.47s + 0.015, so the eyes stand out only while s is above 0.25.
        for (float x : {-s * 0.17f, s * 0.17f})
            b.RoundedBox({s * 0.16f, s * 0.1f, 0.03f}, 0.02f, Lit(kTrimGlow), At({x, s * 0.05f, s * 0.47f}));
        b.RoundedBox({s * 0.3f, s * 0.05f, 0.03f}, 0.01f, Lit(kTrimGlow), At({0, -s * 0.22f, s * 0.455f}));
        for (float x : {-1.0f, 1.0f})
            b.Cylinder(s * 0.3f, 0.06f, 12, Metal(Darker(f.body)), At({x * s * 0.49f, 0, 0}, {0, 0, 90}));
        return b.Take();
    }
    const bool ninja = f.outfit == Outfit::Ninja;
    // The head, a little taller than wide, and ears.
    b.Sphere(s, 20, Skin(ninja ? f.body : f.skin), At({}, {}, {1, 1.05f, 1}));
    for (float x : {-1.0f, 1.0f})
        b.Sphere(s * 0.22f, 8, Skin(ninja ? f.body : f.skin), At({x * r * 0.98f, 0, 0}, {}, {0.6f, 1, 1}));
    if (ninja)  // the mask leaves a band of skin round the eyes
        b.RoundedBox({s * 0.8f, s * 0.2f, s * 0.3f}, s * 0.08f, Skin(f.skin), At({0, s * 0.06f, r * 0.78f}));
    // Eyes with a highlight, brows and a smile.
    const float eyeY = s * 0.06f, eyeX = s * 0.17f;
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 eye{side * eyeX, eyeY, front * 0.93f};
        // The flattened white reaches z of about 0.48s, the pupil 0.50s and the highlight 0.52s,
        // so each shows in front of the one before. Moving one means checking the other two.
        b.Sphere(s * 0.2f, 12, Shiny(kEyeWhite, 0.6f), At(eye, {}, {0.85f, 1.1f, 0.5f}));
        b.Sphere(s * 0.12f, 10, Shiny(kPupil, 0.8f),
                 At(eye + Vector3{0, -s * 0.01f, s * 0.04f}, {}, {1, 1.15f, 0.5f}));
        b.Sphere(s * 0.045f, 6, Lit(kEyeWhite), At(eye + Vector3{side * s * 0.02f, s * 0.03f, s * 0.07f}));
        // The tilt changes sign with `side`, so the brows mirror each other.
        b.RoundedBox({s * 0.16f, s * 0.04f, s * 0.05f}, s * 0.015f,
                     Matte(ninja ? Darker(f.body, 0.5f) : Darker(f.accent, 0.45f)),
                     At(eye + Vector3{0, s * 0.14f, 0.0f}, {0, 0, side * -8}));
    }
    if (!ninja) {
        std::vector<Vector2> smile;
        for (int i = 0; i <= 6; ++i) {
            // Seven points along the bottom of a circle, from 216 to 324 degrees. At i = 3 the
            // angle is 270, the lowest point, and both ends lie higher, which makes the smile.
            // 0.6f * i is evaluated first, so the division by 6 is not an integer one.
            const float a = kPi * (1.2f + 0.6f * i / 6);
            smile.push_back({s * 0.14f * std::cos(a), s * 0.14f * std::sin(a)});
        }
        b.Tube(smile, s * 0.04f, 6, Matte(kMouth), At({0, -s * 0.08f, front * 0.98f}, {-12, 0, 0}));
        b.Sphere(s * 0.09f, 8, Skin(Darker(f.skin, 0.92f)), At({0, -s * 0.02f, front * 1.02f}));
    }
    return b.Take();
}

eng::Mesh Build(const FigureStyle& f, FigurePart part) {
    switch (part) {
        case FigurePart::Body:
            return Body(f);
        case FigurePart::Head:
            return Head(f);
        case FigurePart::LegL:
            return Leg(f, true);
        case FigurePart::LegR:
            return Leg(f, false);
        case FigurePart::ArmL:
        case FigurePart::ArmR:
            return Arm(f);
    }
    // Reached only by a value outside the listed parts, which gives an empty mesh.
    return {};
}

const char* PartName(FigurePart part) {
    switch (part) {
        case FigurePart::Body:
            return "body";
        case FigurePart::Head:
            return "head";
        case FigurePart::LegL:
            return "legL";
        case FigurePart::LegR:
            return "legR";
        // Both arms share one name because Build gives them the same mesh. If they ever differ,
        // their names must differ too.
        case FigurePart::ArmL:
        case FigurePart::ArmR:
            return "arm";
    }
    return "part";
}

}  // namespace

// The callback holds its own copies of the style and tint, so it can run after the caller's are
// gone. The name carries neither the tint nor the measures, only something like
// "figure.runner.legL", so each style.name should stand for one set of figures and one tint per
// part.
int FigurePartMesh(const FigureStyle& style, FigurePart part, eng::Color tint) {
    return eng::MeshLibrary::Register("figure." + style.name + "." + PartName(part),
                                      [style, part, tint] { return Untinted(Build(style, part), tint); });
}

}  // namespace content::art
