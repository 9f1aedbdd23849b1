#pragma once
// A triangle mesh with a colour and a surface per vertex, and the library of named meshes that
// shapes draw: content registers how to build each one, the renderer builds it the first time it
// is drawn (a headless run never builds any).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

struct MeshVertex {
    float px = 0, py = 0, pz = 0;
    float nx = 0, ny = 1, nz = 0;
    float r = 1, g = 1, b = 1;
    float shine = 0;  // 0 matte .. 1 a sharp, bright highlight
    float glow = 0;   // 1: lit from within, the light does not shade it
    float rim = 0;    // brightens where the surface turns away from the eye
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // triangles, counter-clockwise seen from outside
};

class MeshLibrary {
public:
    using Builder = std::function<Mesh()>;
    // The id of the mesh of that name; the first registration of a name keeps its builder.
    static int Register(const std::string& name, Builder build);
    // -1 when no mesh has that name.
    static int Find(const std::string& name);
    static int Count();
    static const std::string& Name(int id);
    // Built on first use, then kept. An unknown id gives an empty mesh.
    static const Mesh& Get(int id);
    // The corners of the box round the mesh (it is built if it was never built).
    static void Bounds(int id, float low[3], float high[3]);
    // Lets go of the built mesh (its bounds are kept): the renderer keeps its own copy on the GPU,
    // and the next Get builds it again (after a lost GL context).
    static void Release(int id);
};

}  // namespace eng
