#include "content/art/pickup_models.h"

#include <cmath>
#include <string>

#include "content/art/art_kit.h"

namespace content::art {

namespace {

using eng::Color;
using eng::MeshBuilder;
using eng::Vector2;
using eng::Vector3;

constexpr Color kGold{1.0f, 0.76f, 0.12f, 1};
constexpr Color kGoldLight{1.0f, 0.9f, 0.4f, 1};
constexpr Color kGemBlue{0.25f, 0.85f, 1.0f, 1};
constexpr Color kGemLight{0.75f, 0.97f, 1.0f, 1};
constexpr Color kChestWood{0.62f, 0.36f, 0.16f, 1};
constexpr Color kWoodDark{0.45f, 0.25f, 0.1f, 1};
constexpr Color kGreen{0.2f, 0.9f, 0.35f, 1};
constexpr Color kGreenDark{0.08f, 0.55f, 0.2f, 1};
constexpr Color kMagnetRed{0.92f, 0.14f, 0.14f, 1};
constexpr Color kSteel{0.85f, 0.87f, 0.92f, 1};
constexpr Color kWingYellow{1.0f, 0.86f, 0.2f, 1};
constexpr Color kWingOrange{1.0f, 0.55f, 0.12f, 1};
constexpr Color kPurple{0.62f, 0.25f, 0.95f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// A star of n points between two radii, in the xy plane.
std::vector<Vector2> Star(int points, float outer, float inner) {
    std::vector<Vector2> out;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = kPi / 2 + kPi * i / points, r = i % 2 ? inner : outer;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

eng::Mesh Coin() {
    MeshBuilder b;
    // A raised rim round a slightly sunken face, turned about y (the coin's axis).
    b.Lathe({{0, -0.035f},
             {0.26f, -0.035f},
             {0.285f, -0.06f},
             {0.34f, -0.06f},
             {0.36f, -0.04f},
             {0.36f, 0.04f},
             {0.34f, 0.06f},
             {0.285f, 0.06f},
             {0.26f, 0.035f},
             {0, 0.035f}},
            20, Shiny(kGold));
    // An embossed star on each face.
    for (float side : {-1.0f, 1.0f})
        b.Extrude(Star(5, 0.19f, 0.085f), 0.03f, Shiny(kGoldLight), At({0, side * 0.045f, 0}, {90, 0, 0}));
    return b.Take();
}

eng::Mesh Gem() {
    MeshBuilder b;
    // A brilliant cut: a deep pointed pavilion, a girdle, a flat table.
    b.Lathe({{0, -0.4f}, {0.3f, 0.02f}, {0.3f, 0.08f}, {0.18f, 0.22f}, {0, 0.22f}}, 8, Shiny(kGemBlue), {},
            true);
    b.Lathe({{0.001f, 0.221f}, {0.12f, 0.221f}, {0, 0.222f}}, 8, Shiny(kGemLight), {}, true);
    return b.Take();
}

eng::Mesh LootBox() {
    MeshBuilder b;
    b.RoundedBox({0.78f, 0.42f, 0.56f}, 0.05f, Matte(kChestWood), At({0, -0.1f, 0}));
    // The lid, a rounded top a little wider than the chest.
    b.RoundedBox({0.82f, 0.2f, 0.6f}, 0.08f, Matte(kWoodDark), At({0, 0.2f, 0}));
    // Gold bands over the lid and down the front and back, and the clasp in front.
    for (float x : {-0.25f, 0.25f})
        b.RoundedBox({0.08f, 0.66f, 0.64f}, 0.02f, Shiny(kGold), At({x, 0.02f, 0}));
    b.RoundedBox({0.16f, 0.18f, 0.06f}, 0.03f, Shiny(kGoldLight), At({0, 0.1f, -0.31f}));
    b.Cylinder(0.06f, 0.04f, 10, Matte({0.2f, 0.12f, 0.05f, 1}), At({0, 0.07f, -0.345f}, {90, 0, 0}));
    return b.Take();
}

eng::Mesh PlayAgainCoin() {
    MeshBuilder b;
    // A circling arrow: three quarters of a ring and an arrow head, over a pale disc.
    std::vector<Vector2> arc;
    for (int i = 0; i <= 14; ++i) {
        const float a = kPi * 0.35f + 1.5f * kPi * i / 14;
        arc.push_back({0.26f * std::cos(a), 0.26f * std::sin(a)});
    }
    b.Tube(arc, 0.11f, 8, Shiny(kGreen, 0.7f));
    const float a = kPi * 0.35f;
    const Vector2 tip{0.26f * std::cos(a), 0.26f * std::sin(a)};
    b.Extrude({{-0.13f, 0.02f}, {0.13f, 0.02f}, {0, 0.18f}}, 0.1f, Shiny(kGreen, 0.7f),
              At({tip.x, tip.y, 0}, {0, 0, -25}));
    b.Sphere(0.16f, 12, Shiny(kGreenDark, 0.7f));
    return b.Take();
}

eng::Mesh Magnet() {
    MeshBuilder b;
    // A horseshoe: a red bow with two straight legs, steel tips on the legs.
    std::vector<Vector2> bow{{-0.2f, -0.12f}, {-0.2f, 0.02f}};
    for (int i = 1; i < 12; ++i) {
        const float a = kPi - kPi * i / 12;
        bow.push_back({0.2f * std::cos(a), 0.02f + 0.2f * std::sin(a)});
    }
    bow.push_back({0.2f, 0.02f});
    bow.push_back({0.2f, -0.12f});
    b.Tube(bow, 0.15f, 10, Shiny(kMagnetRed, 0.6f));
    for (float x : {-0.2f, 0.2f}) b.Cylinder(0.16f, 0.12f, 10, Shiny(kSteel), At({x, -0.2f, 0}));
    return b.Take();
}

// One wing of a pair, its root at the origin, pointing along +x.
std::vector<Vector2> Wing() {
    return {{0, -0.06f},    {0.12f, -0.16f}, {0.24f, -0.12f}, {0.34f, -0.04f}, {0.42f, 0.08f},
            {0.46f, 0.24f}, {0.36f, 0.2f},   {0.22f, 0.2f},   {0.08f, 0.14f},  {0, 0.1f}};
}

eng::Mesh GliderPickup() {
    MeshBuilder b;
    for (float side : {-1.0f, 1.0f}) {
        b.Extrude(Wing(), 0.07f, Shiny(kWingYellow, 0.4f), At({side * 0.05f, 0, 0}, {}, {side, 1, 1}));
        // Feathers: two darker strokes across each wing.
        for (int i = 0; i < 2; ++i)
            b.RoundedBox(
                {0.16f, 0.035f, 0.09f}, 0.015f, Matte(kWingOrange),
                At({side * (0.2f + i * 0.1f), 0.02f + i * 0.06f, 0}, {0, 0, side * (25.0f + i * 15)}));
    }
    b.Sphere(0.13f, 10, Shiny(kWingOrange, 0.5f));
    return b.Take();
}

eng::Mesh Multiplier() {
    MeshBuilder b;
    // A shield-shaped badge with a raised border, "x3" raised on both faces.
    auto shield = [](float k) {
        std::vector<Vector2> out;
        for (Vector2 p : std::vector<Vector2>{{-0.3f, 0.34f},
                                              {-0.1f, 0.3f},
                                              {0, 0.4f},
                                              {0.1f, 0.3f},
                                              {0.3f, 0.34f},
                                              {0.28f, 0.0f},
                                              {0.16f, -0.28f},
                                              {0, -0.46f},
                                              {-0.16f, -0.28f},
                                              {-0.28f, 0.0f}})
            out.push_back(p * k);
        return out;
    };
    b.Extrude(shield(1), 0.1f, Shiny(kPurple, 0.6f));
    b.Extrude(shield(0.8f), 0.12f, Shiny({0.45f, 0.15f, 0.75f, 1}, 0.6f));
    const eng::Surface ink = Shiny(kWhite, 0.3f);
    for (float side : {-1.0f, 1.0f}) {
        const float z = side * 0.07f, t = 0.035f;
        // The x, small and to the left (seen from either face).
        for (float turn : {45.0f, -45.0f})
            b.RoundedBox({0.05f, 0.2f, t}, 0.015f, ink, At({side * -0.1f, -0.03f, z}, {0, 0, turn}));
        // The 3: three bars and a back, to the right.
        const float x3 = side * 0.09f;
        for (float y : {-0.13f, 0.0f, 0.13f}) b.RoundedBox({0.13f, 0.05f, t}, 0.015f, ink, At({x3, y, z}));
        b.RoundedBox({0.05f, 0.31f, t}, 0.015f, ink, At({x3 + side * 0.055f, 0, z}));
    }
    return b.Take();
}

eng::Mesh GliderWing() {
    MeshBuilder b;
    // A hang glider seen from below: a swept wing of alternating panels and a keel, above the bar
    // (at the origin) the runner holds; the nose points along +z.
    const float span = 1.75f;
    const int panels = 6;
    for (int i = 0; i < panels; ++i) {
        const float x0 = -span + 2 * span * i / panels, x1 = -span + 2 * span * (i + 1) / panels;
        auto sweep = [&](float x) { return 0.7f - 0.75f * std::fabs(x) / span; };  // leading edge
        auto trail = [&](float x) { return -0.55f + 0.15f * std::fabs(x) / span; };
        std::vector<Vector2> outline{{x0, trail(x0)}, {x1, trail(x1)}, {x1, sweep(x1)}, {x0, sweep(x0)}};
        b.Extrude(outline, 0.05f, Matte(i % 2 ? kWingOrange : kWingYellow),
                  At({0, 0.82f + 0.12f * std::fabs(x0 + x1) / (2 * span), 0}, {90, 0, 0}));
    }
    b.Tube({{0, -0.55f}, {0, 0.72f}}, 0.07f, 6, Matte({0.3f, 0.3f, 0.34f, 1}), At({0, 0.8f, 0}, {-90, 0, 0}));
    return b.Take();
}

eng::Mesh GliderBar() {
    MeshBuilder b;
    b.Tube({{-0.45f, 0}, {0.45f, 0}}, 0.06f, 8, Shiny({0.3f, 0.3f, 0.34f, 1}));
    for (float x : {-0.4f, 0.4f}) b.Tube({{x, 0}, {0, 0.8f}}, 0.04f, 6, Matte({0.3f, 0.3f, 0.34f, 1}));
    return b.Take();
}

eng::Mesh GliderBubble() {
    MeshBuilder b;
    // Pale and bright at its edge: the rim light does the shimmering.
    b.Sphere(1.0f, 24, {{0.8f, 0.95f, 1.0f, 1}, 0.8f, 0.6f, 1.0f});
    return b.Take();
}

}  // namespace

int PickupMesh(PickupModel kind) {
    switch (kind) {
        case PickupModel::Coin:
            return Model("pickup.coin", Coin);
        case PickupModel::Gem:
            return Model("pickup.gem", Gem);
        case PickupModel::LootBox:
            return Model("pickup.lootbox", LootBox);
        case PickupModel::PlayAgainCoin:
            return Model("pickup.playagain", PlayAgainCoin);
        case PickupModel::Magnet:
            return Model("pickup.magnet", Magnet);
        case PickupModel::Glider:
            return Model("pickup.glider", GliderPickup);
        case PickupModel::Multiplier:
            return Model("pickup.multiplier", Multiplier);
    }
    return -1;
}

int GliderWingMesh() {
    return Model("glider.wing", GliderWing);
}

int GliderBarMesh() {
    return Model("glider.bar", GliderBar);
}

int GliderBubbleMesh() {
    return Model("glider.bubble", GliderBubble);
}

}  // namespace content::art
