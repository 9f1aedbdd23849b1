/*
 * Builds meshes out of simple solids: turned profiles, rounded boxes, extruded outlines and tubes,
 * plus copies of other meshes. The shapes pass their points through Vertex, which applies the
 * Place and appends to the mesh, and then join the returned indices into faces. Sphere, Cylinder
 * and the ends of Tube are profiles handed to Lathe. Shapes add to what the builder already holds,
 * so indices are counted from the vertex count at the start of a part. Creases come from giving a
 * point several vertices with different normals, smooth bends from giving those vertices the same
 * normal.
 */
#include "engine/mesh/mesh_builder.h"

#include <cmath>

namespace eng {

namespace {

// Rounded edges at least this large get two facets across their arc, smaller ones one.
constexpr float kTwoStepRadius = 0.1f;

// A vector too short to have a direction becomes straight up, so a normal is never zero or NaN for
// finite input.
Vector3 Normalised(Vector3 v) {
    float len = v.magnitude();
    return len > 1e-12f ? v / len : Vector3{0, 1, 0};
}

// Signed area by the shoelace sum: positive when the points run counter-clockwise, negative when
// clockwise. The unit square from (0, 0) by way of (1, 0) sums to 2 and gives 1.
float Area(const std::vector<Vector2>& poly) {
    float a = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// Twice the signed area of the triangle abc: positive when c lies to the left of the line from a
// to b, zero when the three are in line.
float Cross2(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Sides meeting at more than this angle keep their own normals: a crease.
constexpr float kCreaseCos = 0.77f;

}  // namespace

// Normals are divided by the scale where points are multiplied, which keeps them at right angles
// to a stretched surface. With scale (2, 1, 1) the slope (1, -1, 0) becomes (2, -1, 0), and its
// normal (1, 1, 0) becomes (0.5, 1, 0) before normalising. No scale component may be 0.
Vector3 Place::Normal(Vector3 n) const {
    return Normalised(turn * Vector3{n.x / scale.x, n.y / scale.y, n.z / scale.z});
}

// The result takes a point through inner first and through this place second, so inner's origin
// must go through the whole of this place.
Place Place::Then(const Place& inner) const {
    // Exact for uniform scales and for inner parts that are not turned; close enough for the rest.
    Place p;
    p.at = Point(inner.at);
    p.turn = turn * inner.turn;
    p.scale = Vector3::Scale(scale, inner.scale);
    return p;
}

// Stores the point and normal already placed, so later steps such as Triangle compare final
// positions. Indices are 16 bits wide, which limits one mesh to 65,536 vertices.
uint16_t MeshBuilder::Vertex(Vector3 p, Vector3 n, const Surface& s, const Place& place) {
    const Vector3 wp = place.Point(p), wn = place.Normal(n);
    MeshVertex v;
    v.px = wp.x, v.py = wp.y, v.pz = wp.z;
    v.nx = wn.x, v.ny = wn.y, v.nz = wn.z;
    v.r = s.colour.r, v.g = s.colour.g, v.b = s.colour.b;
    v.shine = s.shine, v.glow = s.glow, v.rim = s.rim;
    mesh_.vertices.push_back(v);
    return static_cast<uint16_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::Triangle(uint16_t a, uint16_t b, uint16_t c) {
    auto pos = [&](uint16_t i) {
        const MeshVertex& v = mesh_.vertices[i];
        return Vector3{v.px, v.py, v.pz};
    };
    auto nrm = [&](uint16_t i) {
        const MeshVertex& v = mesh_.vertices[i];
        return Vector3{v.nx, v.ny, v.nz};
    };
    const Vector3 face = Vector3::Cross(pos(b) - pos(a), pos(c) - pos(a));
    // Drops triangles with no area, such as those where a ring shrinks to a point on the lathe's
    // axis.
    if (face.magnitude() < 1e-10f) return;
    // The vertex normals decide which side is outside, so callers may give the corners in either
    // order; a face against them has two corners swapped.
    if (Vector3::Dot(face, nrm(a) + nrm(b) + nrm(c)) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

// Turns the profile round the y axis, with x as the radius and y as the height. The smooth branch
// takes the outside to be on the right of the profile's direction, so an outer wall must run
// upwards: (r, -h) to (r, h) gives the normal (1, 0).
MeshBuilder& MeshBuilder::Lathe(const std::vector<Vector2>& profile, int segments, const Surface& s,
                                const Place& place, bool faceted) {
    if (profile.size() < 2 || segments < 3) return *this;
    if (faceted) {
        for (std::size_t i = 0; i + 1 < profile.size(); ++i)
            for (int k = 0; k < segments; ++k) {
                const float a0 = 2 * Mathf::PI * k / segments, a1 = 2 * Mathf::PI * (k + 1) / segments;
                auto at = [&](std::size_t j, float a) {
                    return Vector3{profile[j].x * std::cos(a), profile[j].y, profile[j].x * std::sin(a)};
                };
                const Vector3 p00 = at(i, a0), p01 = at(i, a1), p10 = at(i + 1, a0), p11 = at(i + 1, a1);
                // Crosses the diagonals, which still span the face when one of its edges has
                // shrunk to a point on the axis.
                Vector3 n = Vector3::Cross(p11 - p00, p10 - p01);
                if (n.magnitude() < 1e-12f) n = Vector3::Cross(p10 - p00, p01 - p00);
                // Outwards: away from the axis, or along it at the ends.
                const float am = (a0 + a1) / 2;
                const Vector2 d = profile[i + 1] - profile[i];
                const Vector3 out{d.y * std::cos(am), -d.x, d.y * std::sin(am)};
                n = Normalised(n);
                // Only the sign of the product counts, so out needs no normalising.
                if (Vector3::Dot(n, out) < 0) n = -n;
                const uint16_t v0 = Vertex(p00, n, s, place), v1 = Vertex(p01, n, s, place);
                const uint16_t v2 = Vertex(p11, n, s, place), v3 = Vertex(p10, n, s, place);
                Quad(v0, v1, v2, v3);
            }
        return *this;
    }
    // Each profile segment gets its own two rings; normals are shared with a neighbour across
    // gentle bends and kept apart across creases.
    const std::size_t n = profile.size();
    std::vector<Vector2> segNormal(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Vector2 d = profile[i + 1] - profile[i];
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        // The segment's direction turned a quarter to the right. A segment without length has no
        // direction and gets (1, 0).
        segNormal[i] = len > 1e-9f ? Vector2{d.y / len, -d.x / len} : Vector2{1, 0};
    }
    auto blend = [&](std::size_t seg, std::size_t other) {
        Vector2 a = segNormal[seg], b = segNormal[other];
        // A cosine of 0.77 is a bend of about 40 degrees. Both segments at a gentle bend reach the
        // same average, which hides the edge. A cylinder's cap (0, -1) and side (1, 0) have
        // product 0, so the rim stays sharp.
        if (a.x * b.x + a.y * b.y < kCreaseCos) return a;
        Vector2 m = a + b;
        float len = std::sqrt(m.x * m.x + m.y * m.y);
        return len > 1e-9f ? m * (1 / len) : a;
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Vector2 n0 = i > 0 ? blend(i, i - 1) : segNormal[i];
        Vector2 n1 = i + 2 < n ? blend(i, i + 1) : segNormal[i];
        // On the axis the normal points along it.
        const Vector2 axial{0, segNormal[i].y < 0 ? -1.0f : 1.0f};
        if (profile[i].x < 1e-6f) n0 = axial;
        if (profile[i + 1].x < 1e-6f) n1 = axial;
        const uint16_t first = static_cast<uint16_t>(mesh_.vertices.size());
        // Runs to segments inclusive: the first column is repeated at the full turn, so the last
        // quad needs no wrap back to the start.
        for (int k = 0; k <= segments; ++k) {
            const float a = 2 * Mathf::PI * k / segments, c = std::cos(a), sn = std::sin(a);
            Vertex({profile[i].x * c, profile[i].y, profile[i].x * sn}, {n0.x * c, n0.y, n0.x * sn}, s,
                   place);
            Vertex({profile[i + 1].x * c, profile[i + 1].y, profile[i + 1].x * sn},
                   {n1.x * c, n1.y, n1.x * sn}, s, place);
        }
        for (int k = 0; k < segments; ++k) {
            // Vertices alternate between the lower and upper ring of the segment, so a and a + 2
            // are neighbours on one ring, a + 1 and a + 3 on the other.
            const uint16_t a = static_cast<uint16_t>(first + 2 * k);
            Quad(a, static_cast<uint16_t>(a + 2), static_cast<uint16_t>(a + 3), static_cast<uint16_t>(a + 1));
        }
    }
    return *this;
}

// The profile is a half circle from the bottom pole to the top. Lathe smooths it from 10 segments
// up: those give 5 rings bending 36 degrees each, cosine 0.81, while 8 give 45 degrees, cosine
// 0.71, which counts as a crease.
MeshBuilder& MeshBuilder::Sphere(float diameter, int segments, const Surface& s, const Place& place) {
    std::vector<Vector2> profile;
    const int rings = std::max(3, segments / 2);
    for (int i = 0; i <= rings; ++i) {
        const float a = Mathf::PI * i / rings;
        profile.push_back({std::sin(a) * diameter / 2, -std::cos(a) * diameter / 2});
    }
    return Lathe(profile, segments, s, place);
}

MeshBuilder& MeshBuilder::Cylinder(float diameter, float height, int segments, const Surface& s,
                                   const Place& place) {
    const float r = diameter / 2, h = height / 2;
    // Starting and ending at radius 0 closes both ends with caps.
    return Lathe({{0, -h}, {r, -h}, {r, h}, {0, h}}, segments, s, place);
}

MeshBuilder& MeshBuilder::RoundedBox(Vector3 size, float radius, const Surface& s, const Place& place) {
    const Vector3 half = size / 2;
    // A radius beyond the smallest half size would make the arcs of opposite edges overlap.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    // A small bevel (a few pixels on screen) reads as round with one facet and smooth normals;
    // a larger one gets two. Each extra step adds two rows and columns of quads on every face.
    const int steps = radius <= 1e-4f ? 0 : radius < kTwoStepRadius ? 1 : 2;
    // Sample positions along one axis: the corners' arcs, then straight across.
    auto samples = [&](float h) {
        // Half size 1, radius 0.2 and two steps give -1, -0.941, -0.8 and then the mirrored 0.8,
        // 0.941, 1. Without steps only the two ends remain.
        std::vector<float> v{-h};
        for (int k = 1; k <= steps; ++k)
            v.push_back(-h + radius * (1 - std::cos(0.5f * Mathf::PI * k / steps)));
        for (int k = static_cast<int>(v.size()) - 1; k >= 0; --k)
            v.push_back(-v[static_cast<std::size_t>(k)]);
        return v;
    };
    // The box shrunk by the radius. The rounded surface is the set of points one radius away from
    // it.
    const Vector3 inner = half - Vector3::one() * radius;
    const std::vector<float> sx = samples(half.x), sy = samples(half.y), sz = samples(half.z);
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            // The two axes that span the face: y and z for x, x and z for y, x and y for z.
            const std::vector<float>& su = axis == 0 ? sy : sx;
            const std::vector<float>& sv = axis == 2 ? sy : sz;
            const uint16_t first = static_cast<uint16_t>(mesh_.vertices.size());
            for (float v : sv)
                for (float u : su) {
                    Vector3 p = axis == 0   ? Vector3{sign * half.x, u, v}
                                : axis == 1 ? Vector3{u, sign * half.y, v}
                                            : Vector3{u, v, sign * half.z};
                    const Vector3 core{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                                       std::clamp(p.z, -inner.z, inner.z)};
                    // The direction from the nearest core point is the normal, and the point is
                    // pulled in along it to one radius. For half size 1 and radius 0.2, the edge
                    // point (1, 1) has core (0.8, 0.8) and moves to (0.941, 0.941). Both faces at
                    // that edge compute the same point and normal, so they meet without a gap.
                    Vector3 n = p - core;
                    // With a sharp box the core reaches the surface and leaves no usable
                    // direction, so the face's own normal is taken.
                    if (steps == 0 || n.magnitude() < 1e-6f)
                        n = axis == 0   ? Vector3{sign, 0, 0}
                            : axis == 1 ? Vector3{0, sign, 0}
                                        : Vector3{0, 0, sign};
                    else
                        n = Normalised(n), p = core + n * radius;
                    Vertex(p, n, s, place);
                }
            const int nu = static_cast<int>(su.size());
            for (int j = 0; j + 1 < static_cast<int>(sv.size()); ++j)
                for (int i = 0; i + 1 < nu; ++i) {
                    const uint16_t a = static_cast<uint16_t>(first + j * nu + i);
                    Quad(a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + nu + 1),
                         static_cast<uint16_t>(a + nu));
                }
        }
    return *this;
}

// Cuts off ears, corners whose triangle holds no other point, until three points are left. Returns
// triples of indices into outline; a simple polygon of n points normally gives n - 2 triangles,
// fewer than 3 points give none.
std::vector<int> Triangulate(const std::vector<Vector2>& outline) {
    std::vector<int> out, left;
    const int n = static_cast<int>(outline.size());
    if (n < 3) return out;
    const bool ccw = Area(outline) > 0;
    // Clockwise outlines are walked backwards, so a convex corner has a positive Cross2 from here
    // on.
    for (int i = 0; i < n; ++i) left.push_back(ccw ? i : n - 1 - i);
    auto inside = [](Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
        // Points on the border count as inside and block the ear.
        return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
    };
    int guard = 0;
    while (left.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        const int m = static_cast<int>(left.size());
        for (int i = 0; i < m; ++i) {
            const int ia = left[static_cast<std::size_t>((i + m - 1) % m)],
                      ib = left[static_cast<std::size_t>(i)],
                      ic = left[static_cast<std::size_t>((i + 1) % m)];
            const Vector2 a = outline[static_cast<std::size_t>(ia)],
                          b = outline[static_cast<std::size_t>(ib)],
                          c = outline[static_cast<std::size_t>(ic)];
            if (Cross2(a, b, c) <= 1e-9f) continue;  // a reflex corner is no ear
            bool empty = true;
            for (int j : left)
                if (j != ia && j != ib && j != ic && inside(outline[static_cast<std::size_t>(j)], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + i);
            clipped = true;
            // The scan starts again after a cut, because m and the neighbours have changed.
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was found
    }
    // The last three points form a triangle themselves; an outline of three points comes straight
    // here.
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

// Makes a solid centred on z = 0, with a cap at half the depth on either side and a wall for each
// edge.
MeshBuilder& MeshBuilder::Extrude(const std::vector<Vector2>& outline, float depth, const Surface& s,
                                  const Place& place) {
    const std::size_t n = outline.size();
    if (n < 3) return *this;
    const std::vector<int> tris = Triangulate(outline);
    for (float side : {-1.0f, 1.0f}) {
        const uint16_t first = static_cast<uint16_t>(mesh_.vertices.size());
        for (Vector2 p : outline) Vertex({p.x, p.y, side * depth / 2}, {0, 0, side}, s, place);
        // Both caps use the same triples. Triangle turns them to suit the cap's normal, so the
        // back one faces backwards.
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3)
            Triangle(static_cast<uint16_t>(first + tris[t]), static_cast<uint16_t>(first + tris[t + 1]),
                     static_cast<uint16_t>(first + tris[t + 2]));
    }
    // The walls: each edge's normal points away from the inside; gentle bends are smoothed.
    const float wind = Area(outline) > 0 ? 1.0f : -1.0f;
    std::vector<Vector2> edgeNormal(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 d = outline[(i + 1) % n] - outline[i];
        float len = std::max(std::sqrt(d.x * d.x + d.y * d.y), 1e-9f);
        // The right-hand side of an edge is outside on a counter-clockwise outline, and wind flips
        // it for a clockwise one. The edge (0, 0) to (1, 0) under a counter-clockwise square gives
        // (0, -1).
        edgeNormal[i] = Vector2{d.y, -d.x} * (wind / len);
    }
    auto blend = [&](std::size_t e, std::size_t other) {
        Vector2 a = edgeNormal[e], b = edgeNormal[other];
        if (a.x * b.x + a.y * b.y < kCreaseCos) return a;
        Vector2 m = a + b;
        return m * (1 / std::max(std::sqrt(m.x * m.x + m.y * m.y), 1e-9f));
    };
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const Vector2 na = blend(i, (i + n - 1) % n), nb = blend(i, j);
        const Vector2 a = outline[i], b = outline[j];
        // Walls do not share vertices, so two walls at a crease can hold different normals at the
        // same corner.
        const uint16_t v0 = Vertex({a.x, a.y, -depth / 2}, {na.x, na.y, 0}, s, place);
        const uint16_t v1 = Vertex({b.x, b.y, -depth / 2}, {nb.x, nb.y, 0}, s, place);
        const uint16_t v2 = Vertex({b.x, b.y, depth / 2}, {nb.x, nb.y, 0}, s, place);
        const uint16_t v3 = Vertex({a.x, a.y, depth / 2}, {na.x, na.y, 0}, s, place);
        Quad(v0, v1, v2, v3);
    }
    return *this;
}

// Sweeps a circle along a path in the xy plane and closes it with a dome at either end. Fewer than
// 2 points or 3 sides add nothing.
MeshBuilder& MeshBuilder::Tube(const std::vector<Vector2>& path, float diameter, int sides, const Surface& s,
                               const Place& place) {
    const std::size_t n = path.size();
    if (n < 2 || sides < 3) return *this;
    const float r = diameter / 2;
    std::vector<uint16_t> starts;
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point runs from the previous point to the next, so a ring at a bend
        // faces between its two pieces. The first and last points use their single neighbour.
        Vector2 d = path[std::min(i + 1, n - 1)] - path[i > 0 ? i - 1 : 0];
        float len = std::max(std::sqrt(d.x * d.x + d.y * d.y), 1e-9f);
        const Vector3 side{d.y / len, -d.x / len, 0}, up{0, 0, 1};
        starts.push_back(static_cast<uint16_t>(mesh_.vertices.size()));
        for (int k = 0; k <= sides; ++k) {
            const float a = 2 * Mathf::PI * k / sides;
            const Vector3 nrm = side * std::cos(a) + up * std::sin(a);
            Vertex(Vector3{path[i].x, path[i].y, 0} + nrm * r, nrm, s, place);
        }
    }
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (int k = 0; k < sides; ++k) {
            // Vertex k sits at the same angle in both rings, so joining equal k keeps the tube
            // from twisting.
            const uint16_t a = static_cast<uint16_t>(starts[i] + k),
                           b = static_cast<uint16_t>(starts[i + 1] + k);
            Quad(a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(b + 1), b);
        }
    // Round ends.
    for (std::size_t end : {std::size_t{0}, n - 1}) {
        // Points out of the tube at either end.
        Vector2 d = end == 0 ? path[0] - path[1] : path[n - 1] - path[n - 2];
        float len = std::max(std::sqrt(d.x * d.x + d.y * d.y), 1e-9f);
        // Turns the dome's y axis to d. For d = (1, 0) the angle is 0 - 90 = -90 degrees about z,
        // which takes (0, 1) to (1, 0).
        Place cap =
            place.Then({{path[end].x, path[end].y, 0},
                        Quaternion::Euler(0, 0, std::atan2(d.y / len, d.x / len) * 180 / Mathf::PI - 90),
                        Vector3::one()});
        std::vector<Vector2> dome;
        // A quarter circle from the rim up to the tip in steps of 30 degrees, gentle enough for
        // Lathe to smooth. It runs upwards, as Lathe needs for outward normals.
        for (int k = 0; k <= 3; ++k) {
            const float a = 0.5f * Mathf::PI * k / 3;
            dome.push_back({std::cos(a) * r, std::sin(a) * r});
        }
        Lathe(dome, sides, s, cap);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Append(const Mesh& other, const Place& place) {
    // Taken before any vertex is added: with 100 vertices present, index 2 of other becomes 102.
    const uint16_t base = static_cast<uint16_t>(mesh_.vertices.size());
    for (const MeshVertex& v : other.vertices) {
        Surface s{{v.r, v.g, v.b, 1}, v.shine, v.glow, v.rim};
        Vertex({v.px, v.py, v.pz}, {v.nx, v.ny, v.nz}, s, place);
    }
    // Triangles are copied as they stand, without the winding and area checks in Triangle, so
    // other must already have its corners in the right order.
    for (uint16_t i : other.indices) mesh_.indices.push_back(static_cast<uint16_t>(base + i));
    return *this;
}

}  // namespace eng
