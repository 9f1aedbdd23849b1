#pragma once
// Builds meshes from a few generators, each placed and coloured as it is added: a lathe (a
// profile turned about the y axis), a rounded box, an extruded outline and a tube along a path in
// the xy plane; everything added lands in one mesh, drawn in one go.
#include <vector>

#include "engine/math/math.h"
#include "engine/mesh/mesh.h"

namespace eng {

// How a part's surface takes the light.
struct Surface {
    Color colour = Color::white();
    float shine = 0;  // a soft highlight (coins, gems, rails, glass)
    float glow = 0;   // lit from within (lamps, lit windows, screens)
    float rim = 0;    // the runner's edge light
};

// Where a part goes in the mesh: scaled, then turned, then moved.
struct Place {
    Vector3 at{};
    Quaternion turn = Quaternion::identity();
    Vector3 scale = Vector3::one();

    Vector3 Point(Vector3 p) const { return at + turn * Vector3::Scale(p, scale); }
    Vector3 Normal(Vector3 n) const;
    // This place applied after `inner`: a part of a part.
    Place Then(const Place& inner) const;
};

class MeshBuilder {
public:
    // A profile of (radius, height) points, bottom to top, turned about y. A profile that starts
    // or ends on the axis is closed there; corners sharper than about 40 degrees stay sharp.
    // Faceted: every face flat, as a cut stone.
    MeshBuilder& Lathe(const std::vector<Vector2>& profile, int segments, const Surface& s,
                       const Place& place = {}, bool faceted = false);
    MeshBuilder& Sphere(float diameter, int segments, const Surface& s, const Place& place = {});
    MeshBuilder& Cylinder(float diameter, float height, int segments, const Surface& s,
                          const Place& place = {});
    // Centred on the origin, every edge rounded with the given radius.
    MeshBuilder& RoundedBox(Vector3 size, float radius, const Surface& s, const Place& place = {});
    // A simple outline in the xy plane (either winding), extruded from z = -depth/2 to +depth/2.
    MeshBuilder& Extrude(const std::vector<Vector2>& outline, float depth, const Surface& s,
                         const Place& place = {});
    // A round tube of the given diameter along a path in the xy plane, with closed ends.
    MeshBuilder& Tube(const std::vector<Vector2>& path, float diameter, int sides, const Surface& s,
                      const Place& place = {});
    MeshBuilder& Append(const Mesh& other, const Place& place = {});

    const Mesh& mesh() const { return mesh_; }
    Mesh Take() { return std::move(mesh_); }

private:
    uint16_t Vertex(Vector3 p, Vector3 n, const Surface& s, const Place& place);
    // Adds a triangle wound so that it faces the way its vertex normals point; drops slivers.
    void Triangle(uint16_t a, uint16_t b, uint16_t c);
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    Mesh mesh_;
};

// Splits a simple polygon into triangles (indices into the outline), by clipping ears.
std::vector<int> Triangulate(const std::vector<Vector2>& outline);

}  // namespace eng
