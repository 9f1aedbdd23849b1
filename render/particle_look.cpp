#include "render/particle_look.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/particle_system.h"

namespace render::particle_look {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kGolden = 2.39996f;  // radians: spreads pieces evenly round a circle

// A number in [0, 1) fixed by the piece and a salt: the same piece always takes the same path.
float Hash(int i, int salt) {
    unsigned h = static_cast<unsigned>(i) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65536.0f;
}

float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t);
}

ShapeItem Piece(Vec3 at, float size, Rgba colour, Look look) {
    ShapeItem s;
    s.kind = ShapeKind::Sphere;
    s.world = Mat4::Translate(at);
    s.size = {size, size, size};
    s.colour = colour;
    s.look = look;
    return s;
}

void Burst(const eng::ParticleSystem& ps, Vec3 origin, float life, DrawList& list) {
    // Sparks fly out on fixed directions, shrink and fade over the effect's life.
    const int sparks = std::max(1, ps.count);
    for (int i = 0; i < sparks; ++i) {
        const float y = 1 - 2 * (i + 0.5f) / sparks;  // spread evenly over a sphere
        const float r = std::sqrt(std::max(0.0f, 1 - y * y));
        const float a = i * kGolden;
        const Vec3 dir{r * std::cos(a), y * 0.6f + 0.4f, r * std::sin(a)};
        Rgba c = ToRgba(ps.color);
        c.a *= 1 - life * 0.9f;
        const float s = (0.28f * (1 - life) + 0.04f) * ps.size;
        list.shapes.push_back(Piece(origin + dir * ((0.3f + 1.8f * life) * ps.size), s, c, Look::Glow));
    }
}

void Ring(const eng::ParticleSystem& ps, Vec3 origin, float life, DrawList& list) {
    // Beads on a flat circle that widens quickly and slows: a shock ring round the spot.
    const int beads = std::max(3, ps.count);
    const float radius = (0.25f + 1.1f * EaseOut(life)) * ps.size;
    Rgba c = ToRgba(ps.color);
    c.a *= (1 - life) * (1 - life);
    const float s = 0.16f * ps.size * (1 - 0.5f * life);
    for (int i = 0; i < beads; ++i) {
        const float a = 2 * kPi * i / beads;
        list.shapes.push_back(
            Piece(origin + Vec3{std::cos(a) * radius, 0, std::sin(a) * radius}, s, c, Look::Glow));
    }
}

void Dust(const eng::ParticleSystem& ps, Vec3 origin, float life, DrawList& list) {
    // Puffs thrown out sideways and back along the ground, swelling as they slow and thin out.
    const int puffs = std::max(1, ps.count);
    const float spread = EaseOut(life);
    for (int i = 0; i < puffs; ++i) {
        const float a = kPi * (i + 0.5f) / puffs;  // a half circle: left, back, right
        const float reach = (0.6f + 0.5f * Hash(i, 1)) * ps.size;
        const Vec3 at{std::cos(a) * reach * spread, (0.1f + 0.35f * Hash(i, 2) * spread) * ps.size,
                      -std::sin(a) * reach * spread * 0.7f};
        Rgba c = ToRgba(ps.color);
        c.a *= (1 - life) * 0.8f;
        list.shapes.push_back(Piece(origin + at, (0.22f + 0.3f * spread) * ps.size, c, Look::Plain));
    }
}

void Aura(const eng::ParticleSystem& ps, Vec3 origin, float life, double time, DrawList& list) {
    // A faint halo that breathes, and sparks circling it at different heights.
    const float pulse = 0.5f + 0.5f * std::sin(2 * kPi * life);
    Rgba halo = ToRgba(ps.color);
    halo.a *= 0.16f + 0.1f * pulse;
    list.shapes.push_back(Piece(origin, (1.5f + 0.15f * pulse) * ps.size, halo, Look::Glow));
    const int sparks = std::max(0, ps.count);
    const float turn = static_cast<float>(std::fmod(time * 2.2, 2 * kPi));
    for (int i = 0; i < sparks; ++i) {
        const float a = turn + 2 * kPi * i / std::max(1, sparks);
        const float h = (static_cast<float>(i) / std::max(1, sparks) - 0.5f) * ps.size;
        const Vec3 at{std::cos(a) * 0.7f * ps.size, h, std::sin(a) * 0.7f * ps.size};
        Rgba c = ToRgba(ps.color);
        c.a *= 0.7f + 0.3f * pulse;
        list.shapes.push_back(Piece(origin + at, 0.13f * ps.size, c, Look::Glow));
    }
}

UiItem Disc(float x, float y, float d, Rgba c) {
    UiItem u = UiItem::Rectangle(x - d / 2, y - d / 2, d, d, c);
    u.radius = d / 2;
    return u;
}

void Confetti(const eng::ParticleSystem& ps, float x, float y, float life, DrawList& list) {
    // Thrown up and out, then falling and fluttering (a piece turns and shows its edge).
    static constexpr Rgba kColours[] = {{1.0f, 0.82f, 0.2f, 1},
                                        {0.3f, 0.75f, 1.0f, 1},
                                        {1.0f, 0.35f, 0.45f, 1},
                                        {0.45f, 0.9f, 0.4f, 1},
                                        {0.8f, 0.5f, 1.0f, 1}};
    const int pieces = std::max(1, ps.count);
    const float t = life * ps.duration;  // seconds since the throw
    for (int i = 0; i < pieces; ++i) {
        const float angle = (Hash(i, 3) - 0.5f) * 2.2f;  // up, and up to about 60 degrees aside
        const float speed = (0.9f + 0.9f * Hash(i, 4)) * ps.size * 1.4f;
        const float vx = std::sin(angle) * speed, vy = std::cos(angle) * speed;
        const float gravity = ps.size * 4.0f, drag = 1.6f;
        const float k = (1 - std::exp(-drag * t)) / drag;  // the distance a dragged throw covers
        const float px = x + vx * k + std::sin(t * 5 + i) * ps.size * 0.06f;
        const float py = y + vy * k - gravity * (t - k) / drag;
        const float w = ps.size * (0.05f + 0.03f * Hash(i, 5));
        Rgba c = i == 0 ? ToRgba(ps.color) : kColours[i % 5];
        c.a *= life < 0.75f ? 1 : (1 - life) * 4;
        UiItem u = UiItem::Rectangle(px - w / 2, py - w * 0.3f, w, w * 0.6f, c);
        u.angle = t * (4 + 6 * Hash(i, 6)) + i;
        u.squash = 0.25f + 0.75f * std::fabs(std::cos(t * (5 + 5 * Hash(i, 7)) + i));
        list.ui.push_back(u);
    }
}

void Flight(const eng::ParticleSystem& ps, float life, DrawList& list) {
    // Speeds up towards the counter along a slight curve, with two fading copies behind it.
    Rgba c = ToRgba(ps.color);
    const float dx = ps.to.x - ps.from.x, dy = ps.to.y - ps.from.y;
    for (int k = 2; k >= 0; --k) {
        const float at = std::max(0.0f, life - 0.06f * k);
        const float e = at * (0.3f + 0.7f * at);      // off at once, faster and faster
        const float bow = std::sin(e * kPi) * 0.12f;  // sideways, off the straight line
        const float px = ps.from.x + dx * e - dy * bow, py = ps.from.y + dy * e + dx * bow;
        const float d = ps.size * (1 - 0.35f * e) * (1 - 0.25f * k);
        Rgba piece = c;
        piece.a *= k == 0 ? 1 : 0.45f / k;
        list.ui.push_back(Disc(px, py, d, piece));
    }
}

void Flash(const eng::ParticleSystem& ps, float x, float y, float life, DrawList& list) {
    // A glow that blinks on and fades, and a ring swelling out of it.
    Rgba glow = ToRgba(ps.color);
    glow.a *= 0.55f * (1 - life);
    UiItem under = Disc(x, y, ps.size * (1 + 0.3f * life), glow);
    under.soft = ps.size * 0.3f;
    list.ui.push_back(under);
    Rgba edge = ToRgba(ps.color);
    edge.a *= (1 - life) * (1 - life);
    UiItem ring = Disc(x, y, ps.size * (0.6f + 1.2f * EaseOut(life)), edge);
    ring.stroke = ps.size * 0.06f;
    list.ui.push_back(ring);
}

void FlatBurst(const eng::ParticleSystem& ps, float x, float y, float life, DrawList& list) {
    // A burst on the screen: sparks out on fixed angles.
    const int sparks = std::max(1, ps.count);
    for (int i = 0; i < sparks; ++i) {
        const float a = i * kGolden;
        const float reach = ps.size * (0.2f + 0.8f * EaseOut(life)) * (0.7f + 0.3f * Hash(i, 8));
        Rgba c = ToRgba(ps.color);
        c.a *= 1 - life;
        list.ui.push_back(
            Disc(x + std::cos(a) * reach, y + std::sin(a) * reach, ps.size * 0.08f * (1 - 0.6f * life), c));
    }
}

}  // namespace

bool OnScreen(const eng::ParticleSystem& effect) {
    return effect.kind == eng::ParticleKind::Confetti || effect.kind == eng::ParticleKind::Flight ||
           effect.kind == eng::ParticleKind::Flash;
}

void AddWorld(const eng::ParticleSystem& effect, Vec3 origin, double time, DrawList& list) {
    const float life = effect.Life(time);
    switch (effect.kind) {
        case eng::ParticleKind::Burst:
            return Burst(effect, origin, life, list);
        case eng::ParticleKind::Ring:
            return Ring(effect, origin, life, list);
        case eng::ParticleKind::Dust:
            return Dust(effect, origin, life, list);
        case eng::ParticleKind::Aura:
            return Aura(effect, origin, life, time, list);
        default:
            return;
    }
}

void AddScreen(const eng::ParticleSystem& effect, float x, float y, double time, DrawList& list) {
    const float life = effect.Life(time);
    switch (effect.kind) {
        case eng::ParticleKind::Confetti:
            return Confetti(effect, x, y, life, list);
        case eng::ParticleKind::Flight:
            return Flight(effect, life, list);
        case eng::ParticleKind::Flash:
        case eng::ParticleKind::Ring:
            return Flash(effect, x, y, life, list);
        default:
            return FlatBurst(effect, x, y, life, list);
    }
}

}  // namespace render::particle_look
