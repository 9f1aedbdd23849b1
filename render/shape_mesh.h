#pragma once
// Private to render/.
// The four unit shapes, built once on the CPU: each fits the cube -0.5..0.5 and is scaled by an
// item's size in the vertex shader. A capsule's vertices carry a stretch of +1 (upper cap) or -1
// (lower cap) so one mesh serves every height-to-width ratio without squashing its caps.
#include <cstdint>
#include <vector>

#include "render/draw_list.h"

namespace render {

struct ShapeVertex {
    float px, py, pz;
    float nx, ny, nz;
    float stretch;
    // The colour and surface of the vertex (library meshes carry their own; the unit shapes are
    // white and matte), multiplied by the item's colour.
    float r = 1, g = 1, b = 1, shine = 0;
    float glow = 0, rim = 0;
};

struct ShapeMesh {
    std::vector<ShapeVertex> vertices;
    std::vector<uint16_t> indices;  // triangles; front faces wind counter-clockwise seen from outside

    // Tiny and coarse meshes serve round shapes that cover few pixels (a tiny or coarse box is
    // the plain box). A fine box is split along z (SplitBox along any axis) so the world bend
    // can curve a long box: a plain one bends only at its corners.
    enum class Detail { Tiny, Coarse, Fine };
    static constexpr int kBoxSplits = 8;
    static ShapeMesh Build(ShapeKind kind, Detail detail);
    static ShapeMesh SplitBox(int axis);  // 0 x, 1 y, 2 z
    // How far a capsule's caps move apart along y for an item of this size, and the scale
    // applied to the unit mesh: the caps stay round with the diameter of the thinner side.
    static void CapsuleFit(Vec3 size, Vec3& meshScale, float& stretch);
};

}  // namespace render
