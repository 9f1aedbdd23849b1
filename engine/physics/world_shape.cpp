/*
 * Answers overlap, sweep, travel and contact questions on core boxes grown by a radius. Each test
 * measures gaps between the cores axis by axis, then compares the squared distance with the summed
 * radii, so one path serves boxes, spheres and capsules. A summed radius of zero means box against
 * box and takes its own branch, since cores that merely touch must not count as overlapping there.
 * The functions keep no state and work only on the shapes passed in.
 */
#include "engine/physics/world_shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"

namespace eng {

namespace {

using physics_detail::At;

// Signed separation of two cores along an axis: negative while their extents overlap.
float Separation(const WorldShape& a, const WorldShape& b, int i) {
    return std::max(At(b.min, i) - At(a.max, i), At(a.min, i) - At(b.max, i));
}

}  // namespace

// Whatever fails the three casts is taken for a capsule, and Compute then casts it statically, so
// a new collider type needs its own test here.
ShapeKind WorldShape::KindOf(const Collider& c) {
    if (dynamic_cast<const CharacterController*>(&c)) return ShapeKind::Controller;
    if (dynamic_cast<const BoxCollider*>(&c)) return ShapeKind::Box;
    if (dynamic_cast<const SphereCollider*>(&c)) return ShapeKind::Sphere;
    return ShapeKind::Capsule;
}

bool Overlaps(const WorldShape& a, const WorldShape& b, bool touchingCounts) {
    float reach = a.radius + b.radius;
    float gap2 = 0;
    bool coresOverlap = true;
    for (int i = 0; i < 3; ++i) {
        float s = Separation(a, b, i);
        // Zero counts as apart: two flush boxes leave gap2 at 0 with reach 0, which passes only
        // when touching counts.
        if (s >= 0) {
            coresOverlap = false;
            gap2 += s * s;
        }
    }
    if (coresOverlap) return true;
    return touchingCounts ? gap2 <= reach * reach : gap2 < reach * reach;
}

bool SweptOverlaps(const WorldShape& mover, Vector3 delta, const WorldShape& other) {
    if (delta == Vector3{}) return Overlaps(mover, other);
    WorldShape start = mover.Moved(-delta);
    float reach = mover.radius + other.radius;
    // Per axis the two one-sided gaps, linear in t (0 at the start, 1 now); a gap counts while > 0.
    float alpha[6], beta[6];
    // With a point going from x = 0 to 10 and a box from 4 to 5, the near gap is 4 - 10t, closing
    // at t = 0.4, and the far one is -5 + 10t, opening at 0.5.
    for (int i = 0; i < 3; ++i) {
        float d = At(delta, i);
        alpha[2 * i] = At(other.min, i) - At(start.max, i);
        beta[2 * i] = -d;
        alpha[2 * i + 1] = At(start.min, i) - At(other.max, i);
        beta[2 * i + 1] = d;
    }
    if (reach <= 0) {
        // Boxes: the cores must interpenetrate at some moment (slab test).
        float lo = 0, hi = 1;
        for (int k = 0; k < 6; ++k) {
            // No motion on this axis, so a gap that is open or flush at the start stays so for the
            // whole sweep.
            if (beta[k] == 0) {
                if (alpha[k] >= 0) return false;
                continue;
            }
            float root = -alpha[k] / beta[k];
            if (beta[k] > 0)
                hi = std::min(hi, root);
            else
                lo = std::max(lo, root);
        }
        // Strict, so a sweep that only grazes a face or an edge is no overlap.
        return lo < hi;
    }
    // The squared core distance is convex and piecewise quadratic in t: minimise it piece by piece.
    float cuts[8];
    // Two ends and at most six roots fill the eight slots.
    int n = 0;
    cuts[n++] = 0;
    cuts[n++] = 1;
    for (int k = 0; k < 6; ++k)
        if (beta[k] != 0) {
            float root = -alpha[k] / beta[k];
            if (root > 0 && root < 1) cuts[n++] = root;
        }
    for (int a = 1; a < n; ++a)  // at most eight: insertion sort
        for (int b = a; b > 0 && cuts[b] < cuts[b - 1]; --b) std::swap(cuts[b], cuts[b - 1]);
    float reach2 = reach * reach;
    for (int p = 0; p + 1 < n; ++p) {
        float ta = cuts[p], tb = cuts[p + 1];
        // No gap changes sign between neighbouring cuts, so the midpoint tells which gaps count
        // throughout the piece.
        float mid = 0.5f * (ta + tb);
        float saa = 0, sab = 0, sbb = 0;
        for (int k = 0; k < 6; ++k)
            if (alpha[k] + beta[k] * mid > 0) {
                saa += alpha[k] * alpha[k];
                sab += alpha[k] * beta[k];
                sbb += beta[k] * beta[k];
            }
        // The sum of (alpha + beta t)² is lowest at -sab / sbb, held inside the piece. With sbb
        // zero the distance is constant and either end will do; if no gap is open the sums are all
        // zero, which is below reach2.
        float t = sbb > 0 ? std::clamp(-sab / sbb, ta, tb) : ta;
        if (saa + 2 * sab * t + sbb * t * t < reach2) return true;
    }
    return false;
}

float AllowedTravel(const WorldShape& mover, int axis, float sign, float distance, const WorldShape& other,
                    float skin) {
    float reach = mover.radius + other.radius;
    float gap =
        sign > 0 ? At(other.min, axis) - At(mover.max, axis) : At(mover.min, axis) - At(other.max, axis);
    if (gap < 0) return distance;  // beside or behind: moving on never brings the cores closer
    float side2 = 0;
    bool apartSideways = false;
    for (int i = 0; i < 3; ++i) {
        if (i == axis) continue;
        float s = Separation(mover, other, i);
        if (s >= 0) {
            apartSideways = true;
            side2 += s * s;
        }
    }
    // Rounded shapes miss when the sideways distance reaches the summed radii; boxes miss as soon
    // as one side axis is flush or apart.
    if (reach > 0 ? side2 >= reach * reach : apartSideways) return distance;  // passes by
    // Already touching or a little inside (rounded parts only): it goes no further in.
    float contact = reach > 0 ? std::sqrt(reach * reach - side2) : 0;
    // Radii summing to 1 and cores 0.6 apart sideways meet at 0.8 along the axis, so a gap of 3
    // with skin 0.1 allows 2.1. The distance must not be negative, or the clamp's bounds cross.
    return std::clamp(gap - contact - skin, 0.0f, distance);
}

void ContactOf(const WorldShape& mover, const WorldShape& other, int axis, float sign, Vector3& point,
               Vector3& normal) {
    Vector3 onMover, onOther;
    for (int i = 0; i < 3; ++i) {
        float lo = std::max(At(mover.min, i), At(other.min, i));
        float hi = std::min(At(mover.max, i), At(other.max, i));
        // Where the extents share a stretch, both points take its middle, so that axis adds
        // nothing to the normal.
        if (lo <= hi) {
            At(onMover, i) = At(onOther, i) = 0.5f * (lo + hi);
        } else if (At(mover.max, i) < At(other.min, i)) {
            At(onMover, i) = At(mover.max, i);
            At(onOther, i) = At(other.min, i);
        } else {
            At(onMover, i) = At(mover.min, i);
            At(onOther, i) = At(other.max, i);
        }
    }
    Vector3 d = onMover - onOther;
    float len = d.magnitude();
    // Cores that meet give no direction to normalise, so the normal falls back to facing against
    // the travel.
    if (len > 1e-6f) {
        normal = d / len;
    } else {
        normal = Vector3{};
        At(normal, axis) = -sign;
    }
    point = onOther + normal * other.radius;
}

}  // namespace eng
