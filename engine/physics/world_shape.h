#pragma once
// Private to engine/.
// A collider as the queries see it: an axis-aligned core box grown by a radius. A box is its own
// core with radius 0, a sphere a point, a capsule a segment along its axis. The distance between two
// such shapes is the distance between their cores less both radii, which makes every test exact and
// branch-light. Internal to engine/physics.
#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"

namespace eng {

enum class ShapeKind : unsigned char { Box, Sphere, Capsule, Controller };

struct WorldShape {
    Vector3 min{}, max{};  // the core
    float radius = 0;

    Collider::Bounds bounds() const;
    WorldShape Moved(Vector3 d) const { return {min + d, max + d, radius}; }

    // The shape of a collider now, from its transform (kind as given by KindOf).
    static WorldShape Of(const Collider& c, ShapeKind kind) {
        WorldShape s;
        Compute(c, kind, s);
        return s;
    }
    // The same, written in place (the step does this for every collider).
    static void Compute(const Collider& c, ShapeKind kind, WorldShape& out);
    static ShapeKind KindOf(const Collider& c);
};

// A point of a transform's local space in world space (exactly as Transform::TransformPoint), with
// the world rotation and the lossy scale, found in one walk up the hierarchy.
struct WorldPose {
    Vector3 point{};
    Quaternion rotation = Quaternion::identity();
    Vector3 scale = Vector3::one();
    bool rotated = false;
    static WorldPose Of(const Transform& t, Vector3 localPoint) {
        WorldPose p;
        p.Compute(t, localPoint);
        return p;
    }
    void Compute(const Transform& t, Vector3 localPoint);
};

namespace physics_detail {
inline float& At(Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
inline float At(const Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
inline Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
inline int DominantAxis(Vector3 d) {
    Vector3 a = Abs(d);
    if (a.y >= a.x && a.y >= a.z) return 1;
    return a.x >= a.z ? 0 : 2;
}
}  // namespace physics_detail

// Inline: the physics step computes these for every collider, and returning them across a call
// costs more than computing them.
[[gnu::always_inline]] inline Collider::Bounds WorldShape::bounds() const {
    Vector3 r{radius, radius, radius};
    return {min - r, max + r};
}

[[gnu::always_inline]] inline void WorldPose::Compute(const Transform& t, Vector3 localPoint) {
    point = localPoint;
    for (const Transform* x = &t; x; x = x->parent()) {
        const Quaternion& r = x->localRotation();
        bool turned = r.x != 0 || r.y != 0 || r.z != 0;
        Vector3 scaled = Vector3::Scale(x->localScale(), point);
        point = (turned ? r * scaled : scaled) + x->localPosition();
        if (turned) {
            rotation = r * rotation;
            rotated = true;
        }
        scale = Vector3::Scale(x->localScale(), scale);
    }
}

[[gnu::always_inline]] inline void WorldShape::Compute(const Collider& c, ShapeKind kind, WorldShape& out) {
    using physics_detail::Abs;
    WorldPose pose;
    pose.Compute(c.transform(), c.center);
    Vector3 s = Abs(pose.scale);
    float r = 0, half = 0;
    int axis = 1;
    switch (kind) {
        case ShapeKind::Box: {
            Vector3 h = Abs(Vector3::Scale(static_cast<const BoxCollider&>(c).size, s)) * 0.5f;
            if (pose.rotated) {
                const Quaternion& q = pose.rotation;
                h = Abs(q * Vector3{h.x, 0, 0}) + Abs(q * Vector3{0, h.y, 0}) + Abs(q * Vector3{0, 0, h.z});
            }
            out.min = pose.point - h;
            out.max = pose.point + h;
            out.radius = 0;
            return;
        }
        case ShapeKind::Sphere:
            out.min = out.max = pose.point;
            out.radius = std::fabs(static_cast<const SphereCollider&>(c).radius) * std::max({s.x, s.y, s.z});
            return;
        case ShapeKind::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            r = std::fabs(cap.radius) * std::max(s.x, s.z);
            half = std::max(0.0f, std::fabs(cap.height) * s.y * 0.5f - r);
            if (pose.rotated) axis = physics_detail::DominantAxis(pose.rotation * Vector3::up());
            break;
        }
        case ShapeKind::Controller: {
            // A controller stays upright whatever its rotation.
            const auto& cc = static_cast<const CharacterController&>(c);
            r = std::fabs(cc.radius) * std::max(s.x, s.z);
            half = std::max(0.0f, std::fabs(cc.height) * s.y * 0.5f - r);
            break;
        }
    }
    // A segment of `half` either side of the centre along the axis the local y turned into.
    out.min = out.max = pose.point;
    physics_detail::At(out.min, axis) -= half;
    physics_detail::At(out.max, axis) += half;
    out.radius = r;
}

// Interpenetrating (or, with touchingCounts, also touching) at their current places?
bool Overlaps(const WorldShape& a, const WorldShape& b, bool touchingCounts = false);
// Does `mover` overlap `other` anywhere on its straight way from mover − delta to mover?
bool SweptOverlaps(const WorldShape& mover, Vector3 delta, const WorldShape& other);
// How far `mover` may go along one axis (0 x, 1 y, 2 z) in direction sign (±1), up to `distance`,
// and stay `skin` short of `other`. Returns distance when `other` is not in the way, including when
// their cores already overlap along that axis (so a mover caught inside can get out); a mover
// whose rounded part is a little inside goes no further in.
float AllowedTravel(const WorldShape& mover, int axis, float sign, float distance, const WorldShape& other,
                    float skin);
// The closest point of `other`'s surface to the mover's core, and the normal pointing to the mover.
void ContactOf(const WorldShape& mover, const WorldShape& other, int axis, float sign, Vector3& point,
               Vector3& normal);

}  // namespace eng
