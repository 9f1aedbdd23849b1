#include "content/art/street_models.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "content/art/art_kit.h"
#include "engine/mesh/mesh.h"

namespace content::art {

namespace {

using eng::Color;
using eng::MeshBuilder;
using eng::Vector2;
using eng::Vector3;

constexpr Color kPostGrey{0.34f, 0.36f, 0.4f, 1};
constexpr Color kPostDark{0.22f, 0.23f, 0.26f, 1};
constexpr Color kWood{0.62f, 0.4f, 0.22f, 1};
constexpr Color kBinGreen{0.18f, 0.45f, 0.3f, 1};
constexpr Color kBark{0.42f, 0.28f, 0.18f, 1};
constexpr Color kLeaves[] = {{0.24f, 0.5f, 0.22f, 1}, {0.32f, 0.6f, 0.26f, 1}, {0.42f, 0.7f, 0.3f, 1}};
constexpr Color kSignalRed{1.0f, 0.18f, 0.12f, 1};
constexpr Color kSignalGreen{0.2f, 1.0f, 0.45f, 1};
constexpr Color kSignalOff{0.12f, 0.12f, 0.12f, 1};
constexpr Color kPlatformStone{0.66f, 0.63f, 0.58f, 1};
constexpr Color kPlatformEdge{0.8f, 0.78f, 0.72f, 1};
constexpr Color kSafetyLine{1.0f, 0.82f, 0.1f, 1};

// A tapering post with a round foot, from the ground to `height`.
void Post(MeshBuilder& b, float height, float radius, Color c) {
    b.Lathe({{0, 0},
             {radius * 2.2f, 0},
             {radius * 2.2f, 0.25f},
             {radius * 1.3f, 0.4f},
             {radius, 0.6f},
             {radius * 0.8f, height},
             {0, height}},
            10, Matte(c));
}

// A park bench facing the road (-x), its seat's centre at `at`.
void Bench(MeshBuilder& b, Vector3 at) {
    for (float dz : {-0.6f, 0.6f}) {
        b.RoundedBox({0.5f, 0.45f, 0.08f}, 0.02f, Matte(kPostDark), At(at + Vector3{0, 0.22f, dz}));
        b.RoundedBox({0.08f, 0.5f, 0.08f}, 0.02f, Matte(kPostDark), At(at + Vector3{0.22f, 0.7f, dz}));
    }
    for (int i = 0; i < 3; ++i)
        b.RoundedBox({0.14f, 0.05f, 1.6f}, 0.02f, Matte(kWood),
                     At(at + Vector3{-0.17f + i * 0.17f, 0.47f, 0}));
    for (int i = 0; i < 2; ++i)
        b.RoundedBox({0.05f, 0.14f, 1.6f}, 0.02f, Matte(kWood), At(at + Vector3{0.25f, 0.66f + i * 0.2f, 0}));
}

// A round litter bin with a rim and a dark mouth.
void Bin(MeshBuilder& b, Vector3 at) {
    b.Lathe({{0, 0},
             {0.24f, 0},
             {0.28f, 0.72f},
             {0.31f, 0.74f},
             {0.31f, 0.8f},
             {0.25f, 0.8f},
             {0.25f, 0.7f},
             {0, 0.7f}},
            12, Matte(kBinGreen), At(at));
}

// A tree: a trunk and three crowns, each smaller and lighter than the one below.
void Tree(MeshBuilder& b, Vector3 at, float height) {
    b.Lathe({{0, 0}, {0.2f, 0}, {0.14f, 0.4f}, {0.12f, height * 0.55f}, {0, height * 0.55f}}, 8, Matte(kBark),
            At(at));
    for (int i = 0; i < 3; ++i) {
        const float r = 1.25f - i * 0.3f, y = height * (0.42f + i * 0.2f);
        b.Lathe({{0, 0},
                 {r * 0.75f, 0.05f},
                 {r, r * 0.45f},
                 {r * 0.8f, r * 0.9f},
                 {r * 0.35f, r * 1.15f},
                 {0, r * 1.2f}},
                9, Matte(kLeaves[i]), At(at + Vector3{0.08f * i, y, -0.06f * i}, {0, 20.0f * i, 0}));
    }
}

eng::Mesh StreetLamp(float height, LampSide beside) {
    MeshBuilder b;
    Post(b, height - 0.1f, 0.08f, kPostGrey);
    // A curved arm out over the road and a hood over the lamp.
    b.Tube({{0, height - 0.5f}, {-0.15f, height - 0.12f}, {-0.45f, height + 0.05f}}, 0.07f, 6,
           Matte(kPostGrey));
    b.RoundedBox({1.2f, 0.1f, 0.45f}, 0.04f, Matte(kPostDark), At({-0.5f, height + 0.11f, 0}));
    if (beside == LampSide::BenchAndBin) {
        Bench(b, {1.5f, 0, 2.4f});
        Bin(b, {0.55f, 0, -1.0f});
    } else {
        Tree(b, {1.2f, 0, -6.5f}, 4.6f);
    }
    return b.Take();
}

eng::Mesh Mast(float height, MastKind kind, float toCentre, float laneSpacing) {
    MeshBuilder b;
    b.RoundedBox({0.22f, height, 0.22f}, 0.04f, Matte(kPostGrey), At({0, height / 2, 0}));
    b.RoundedBox({0.5f, 0.3f, 0.5f}, 0.05f, Matte(kPostDark), At({0, 0.15f, 0}));
    if (kind == MastKind::Signal) {
        // A signal head facing the runner (towards -z): a dark board, a hood over each lamp, red lit
        // over green lit; a ladder-like bracket holds it off the mast.
        const Vector3 head{-0.35f, height * 0.62f, -0.15f};
        b.RoundedBox({0.5f, 1.2f, 0.25f}, 0.08f, Matte(kPostDark), At(head));
        b.RoundedBox({0.4f, 0.08f, 0.1f}, 0, Matte(kPostGrey), At(head + Vector3{0.3f, 0, 0}));
        const Color lamps[] = {kSignalRed, kSignalOff, kSignalGreen};
        for (int i = 0; i < 3; ++i) {
            const Vector3 at = head + Vector3{0, 0.36f - i * 0.36f, -0.13f};
            b.Cylinder(0.26f, 0.04f, 10, i == 1 ? Matte(lamps[i]) : Lit(lamps[i]), At(at, {90, 0, 0}));
            b.RoundedBox({0.32f, 0.04f, 0.16f}, 0, Matte(kPostDark), At(at + Vector3{0, 0.16f, -0.06f}));
        }
    } else {
        // Half a portal gantry: a truss of two chords and zig-zag braces out to the middle of the
        // track, where the mast across the track meets it, a dropper with an insulator over every
        // lane, and a stay from the mast's top.
        const float low = height - 0.55f, high = height - 0.1f, mid = (low + high) / 2;
        const float reach = toCentre + 0.03f;  // the halves overlap a little in the middle
        for (float y : {low, high})
            b.RoundedBox({reach, 0.12f, 0.12f}, 0.03f, Matte(kPostGrey), At({-reach / 2, y, 0}));
        const int bays = std::max(2, static_cast<int>(reach / 0.8f));
        std::vector<Vector2> zigzag;
        for (int i = 0; i <= bays; ++i) zigzag.push_back({-reach * i / bays, i % 2 ? high : low});
        b.Tube(zigzag, 0.05f, 4, Matte(kPostGrey));
        b.Tube({{0, height - 0.02f}, {-reach * 0.3f, high}}, 0.05f, 4, Matte(kPostGrey));
        for (float lane = toCentre; lane > 0.5f; lane -= laneSpacing) {
            b.RoundedBox({0.04f, 0.55f, 0.04f}, 0, Matte(kPostDark), At({-lane, low - 0.3f, 0}));
            b.Cylinder(0.1f, 0.22f, 6, Matte({0.55f, 0.3f, 0.2f, 1}), At({-lane, low - 0.12f, 0}));
        }
        b.RoundedBox({0.1f, high - low, 0.1f}, 0, Matte(kPostGrey), At({-reach + 0.05f, mid, 0}));
    }
    return b.Take();
}

eng::Mesh Platform(float width, float height, float length, float lift) {
    MeshBuilder b;
    const float trackX = -width / 2;
    b.RoundedBox({width, height, length}, 0.04f, Matte(kPlatformStone), At({0, height / 2 - lift, 0}));
    // A coping stone along the track's edge, overhanging it, and the yellow line behind it.
    b.RoundedBox({0.45f, 0.08f, length}, 0.03f, Matte(kPlatformEdge), At({trackX + 0.18f, height - lift, 0}));
    b.RoundedBox({0.12f, 0.01f, length}, 0, Matte(kSafetyLine),
                 At({trackX + 0.6f, height + 0.005f - lift, 0}));
    // A bench in the middle, facing the track.
    Bench(b, {width * 0.2f, height - lift, 0});
    return b.Take();
}

}  // namespace

int StreetLampMesh(float height, LampSide beside) {
    return eng::MeshLibrary::Register(Key("street.lamp", {height, static_cast<float>(beside)}),
                                      [=] { return StreetLamp(height, beside); });
}

int MastMesh(float height, MastKind kind, float toCentre, float laneSpacing) {
    return eng::MeshLibrary::Register(
        Key("rail.mast", {height, static_cast<float>(kind), toCentre, laneSpacing}),
        [=] { return Mast(height, kind, toCentre, laneSpacing); });
}

int PlatformMesh(float width, float height, float length, float lift) {
    return eng::MeshLibrary::Register(Key("rail.platform", {width, height, length, lift}),
                                      [=] { return Platform(width, height, length, lift); });
}

}  // namespace content::art
