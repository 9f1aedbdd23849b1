/*
 * Draws a frame from a DrawList with OpenGL ES 2, in the order opaque shapes, sky, blended shapes,
 * UI. Init makes the programs, buffers and textures, and Render does nothing until it has
 * succeeded. PrepareShapes culls the shapes, picks their meshes and sorts them into opaque_ and
 * transparent_; DrawShapes turns runs of alike neighbours into single draw calls. That works
 * because the buffers hold several numbered copies of a mesh, and a copy's number picks its item
 * in a uniform array. Pictures inside the UI are frames of their own, drawn through a nested
 * Render before the outer frame fills the shared member lists.
 */
#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <future>

#include "engine/mesh/mesh.h"
#include "engine/system/threads.h"
#include "render/shader_sources.h"
#include "render/shape_mesh.h"
#include "render/sky_clouds.h"

namespace render {

namespace {

constexpr float kPi = eng::Mathf::PI;
// The order matches the attribute slots BindShapeBuffers fills by number: 0 position, 1 normal, 2
// stretch, 3 item, 4 colour, 5 surface. A new name needs its slot there too; nullptr ends the
// list.
constexpr const char* kShapeAttributes[] = {"a_position", "a_normal",  "a_stretch", "a_item",
                                            "a_colour",   "a_surface", nullptr};
// Items per shape draw call, if the driver's uniform space allows.
constexpr int kMaxBatch = 16;
// Vertex uniform vectors the shape shader uses besides the item array.
constexpr int kShapeFixedVectors = 14;
// Shared by the sky and the scene blit, which both draw the triangle in skyVbo_ from slot 0.
constexpr const char* kSkyAttributes[] = {"a_position", nullptr};
// Slots 0 to 6 in the order BindUi fills them. This is the longest of the attribute lists, so
// kMaxAttributes has to match its length.
constexpr const char* kUiAttributes[] = {"a_position", "a_uv",  "a_colour", "a_smooth",
                                         "a_local",    "a_box", "a_edge",   nullptr};
// EnableAttributes walks this many slots; a slot beyond it would never be switched off for the
// next program.
constexpr GLuint kMaxAttributes = 7;
// Text has a box this large: its outline never cuts a glyph.
constexpr float kNoBox = 1e4f;
// A library mesh is stored in as many copies as fit this many vertices (and at least one), so
// a big mesh does not hold a whole batch of copies nobody draws at once.
constexpr size_t kLibraryCopyVertices = 4000;

// A box reaching further than this along z is drawn split, so the bend curves it smoothly and
// its fog deepens smoothly.
constexpr float kBendSplitLength = 12;
// Round shapes larger than this on screen (radius, pixels) get the fine mesh; smaller than
// the tiny limit, the tiny one.
constexpr float kFineRadiusPixels = 40;
constexpr float kTinyRadiusPixels = 10;

// Enables exactly the first n vertex arrays: WebGL rejects draws with stray enabled arrays.
void EnableAttributes(GLuint n) {
    // With n = 0 all the slots go off, which DrawUi asks for once its quads are drawn.
    for (GLuint i = 0; i < kMaxAttributes; ++i) {
        if (i < n)
            glEnableVertexAttribArray(i);
        else
            glDisableVertexAttribArray(i);
    }
}

// Adding 0.5 before the cast rounds to the nearest step instead of down: 0.5 becomes 127.5 + 0.5 =
// 128. The clamp keeps 1.0 at 255 and stops brighter colours from wrapping round to dark ones.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The code travels to the shader as a float in slot 15 of an item's data, so these numbers and the
// shader's have to change together. With no default case, a compiler that checks switches over
// enums can point out a look that was added without a code.
float LookCode(Look look) {
    switch (look) {
        case Look::Plain:
            return 0;
        case Look::Striped:
            return 1;
        case Look::Sparkle:
            return 2;
        case Look::Spin:
            return 3;
        case Look::Glow:
            return 4;
        case Look::Sleepers:
            return 5;
        case Look::Shadow:
            return 6;
    }
    // Reached only by a value outside the enum, which then draws as Plain.
    return 0;
}

// Mesh numbers are worked out from the enum's own values: BuildShapeBuffers and PrepareShapes both
// count the round kinds upwards from 1, so reordering ShapeKind changes which mesh is drawn.
int KindIndex(ShapeKind k) {
    return static_cast<int>(k);
}

// The unit mesh's scale and cap offset for an item, and its local half extents.
void Fit(const ShapeItem& item, Vec3& meshScale, float& stretch) {
    if (item.kind == ShapeKind::Mesh) {
        meshScale = item.size;
        stretch = 0;
    } else if (item.kind == ShapeKind::Capsule) {
        // Only a capsule gets a stretch from its fit. DrawShapes turns it into an offset for the
        // caps along local y, and PrepareShapes adds it to the half height when it bounds the
        // shape.
        ShapeMesh::CapsuleFit(item.size, meshScale, stretch);
    } else {
        meshScale = item.size;
        stretch = 0;
    }
}

// The turn is multiplied on the right, so it happens in the item's own space and the item spins
// about its own y axis wherever its world matrix has put it. The angle depends only on the frame's
// time, so spinning items turn in step.
Mat4 ItemWorld(const ShapeItem& item, float time) {
    if (item.look != Look::Spin) return item.world;
    float angle = std::fmod(time * Renderer::kSpinDegreesPerSecond, 360.0f);
    return item.world * Mat4::Rotate(Quat::AxisAngle({0, 1, 0}, angle));
}

// The view volume in the form InFrustum needs. tanX and tanY are the tangents of the half angles;
// normX and normY are the cosines of the same angles, which turn an overshoot measured along x or
// y into a distance square to the slanted side plane.
struct Frustum {
    Mat4 view;
    float tanX = 1, tanY = 1, normX = 1, normY = 1, nearPlane = 0.1f, farPlane = 1000;
};

Frustum MakeFrustum(const Camera& cam, float aspect) {
    Frustum f;
    f.view = cam.View();
    // Dividing by 360 instead of 180 gives half the angle in radians: a 60 degree view has a half
    // angle of 0.524 and a tangent of 0.577.
    f.tanY = std::tan(cam.fovY * kPi / 360.0f);
    f.tanX = f.tanY * aspect;
    f.normX = 1.0f / std::sqrt(1 + f.tanX * f.tanX);
    f.normY = 1.0f / std::sqrt(1 + f.tanY * f.tanY);
    f.nearPlane = cam.nearPlane;
    f.farPlane = cam.farPlane;
    return f;
}

// Tests a sphere against the six planes and rejects it only when it lies wholly beyond one of
// them, so a sphere near a corner may pass without being visible, but a visible one is not
// dropped.
bool InFrustum(const Frustum& f, Vec3 centre, float radius) {
    Vec3 p = f.view.TransformPoint(centre);
    // The eye looks down -z in view space, so what lies ahead has a negative z and a positive
    // depth.
    float depth = -p.z;
    if (depth + radius < f.nearPlane || depth - radius > f.farPlane) return false;
    // The absolute value folds the left and right planes into one test. With tanX = 1, a centre at
    // x = 12 and depth 10 overshoots by 2, which is 2 * 0.707 = 1.41 from the plane: radius 1 is
    // culled, radius 2 is kept.
    if ((std::fabs(p.x) - depth * f.tanX) * f.normX > radius) return false;
    if ((std::fabs(p.y) - depth * f.tanY) * f.normY > radius) return false;
    return true;
}

}  // namespace

// Shutdown deletes GL objects, so if any were made their context must still be current here.
Renderer::~Renderer() {
    Shutdown();
}

// Builds all GL resources in the current context; calling it again starts over, as it does after a
// lost context. The two faces are kept as pointers and must outlive their use by the renderer. On
// failure everything made so far is released, and the message is written only if `error` is given.
bool Renderer::Init(std::string* error, const Text* font, const Text* display) {
    Shutdown();
    font_ = font ? font : &Text::Shared();
    // With only `font` given, it serves for headings as well; the shared display face is used only
    // when neither was passed.
    display_ = display ? display : font ? font : &Text::Display();
    // A display face that did not load falls back to the text face, so only a missing text face
    // stops Init.
    if (!display_->Loaded()) display_ = font_;
    if (!font_->Loaded()) {
        if (error)
            *error = "renderer: no font loaded (looked for " + std::string(Text::kDefaultFontPath) + ")";
        return false;
    }
    // The font atlas and the cloud picture are plain CPU work: make them while the shaders compile.
    // Without threads they are made here, when the futures are read.
    const std::launch making = eng::Threads::Available() ? std::launch::async : std::launch::deferred;
    // A future from std::async waits for its task when it is destroyed, so the early return below
    // does not leave a thread working on the faces. A deferred task that nobody reads simply never
    // runs.
    auto atlasReady = std::async(making, [f = font_, d = display_] {
        f->Atlas();
        d->Atlas();
    });
    auto cloudsReady = std::async(making, [] { return SkyClouds::Build(); });
    if (!BuildShaders(error)) {
        Shutdown();
        return false;
    }
    // Needs the batch_ that BuildShaders has just set, and may lower it to fit 16-bit indices.
    BuildShapeBuffers();
    BuildSkyAndUiBuffers();
    UploadClouds(cloudsReady.get());
    // UploadAtlas reads both faces on this thread, so their atlases must be finished first; get()
    // also passes on an exception thrown while they were made.
    atlasReady.get();
    UploadAtlas();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    // GL holds on to an error until it is read, so one check here covers all the uploads above.
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        if (error) *error = "renderer: OpenGL error " + std::to_string(err) + " while creating resources";
        Shutdown();
        return false;
    }
    // Set last: Render draws nothing while this is false. Setting framesDrawn_ back to 0 makes the
    // first frame after each Init leave its pictures out again.
    ready_ = true;
    framesDrawn_ = 0;
    return true;
}

// The shape shaders hold as many items per draw as the device's uniform space allows.
bool Renderer::BuildShaders(std::string* error) {
    GLint vectors = 0;
    glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &vectors);
    // DrawShapes writes 24 floats, or six vectors, for each item. At that size the 128 vectors
    // that ES 2 guarantees give (128 - 14) / 6 = 19 items, cut to kMaxBatch; a device with little
    // space still gets one.
    batch_ = std::clamp((vectors - kShapeFixedVectors) / shaders::kShapeItemVectors, 1, kMaxBatch);
    // The array size is compiled into the shader, so batch_ may shrink after this point but must
    // not grow. These lines go in front of the source, which therefore cannot begin with a
    // #version line of its own.
    const std::string items = "#define ITEMS " + std::to_string(batch_) + "\n";
    const std::string plainVertex = items + "#define PLAIN 1\n" + shaders::kShapeVertex;
    const std::string patternedVertex = items + shaders::kShapeVertex;
    // Index 0 is the plain shader and 1 the patterned one, the same numbering DrawShapes uses for
    // its variant. The chain stops at the first program that fails, so `error` describes that one.
    if (!shapes_[0].Build("plain shape", plainVertex.c_str(), shaders::kPlainShapeFragment, kShapeAttributes,
                          error) ||
        !shapes_[1].Build("shape", patternedVertex.c_str(), shaders::kShapeFragment, kShapeAttributes,
                          error) ||
        !sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, kSkyAttributes, error) ||
        !blit_.Build("scene blit", shaders::kBlitVertex, shaders::kBlitFragment, kSkyAttributes, error) ||
        !ui_.Build("ui", shaders::kUiVertex, shaders::kUiFragment, kUiAttributes, error)) {
        return false;
    }
    GLuint p = 0;
    for (int v = 0; v < 2; ++v) {
        p = shapes_[v].id();
        // Filled by position, so this order must follow the fields of the uniform struct. A
        // uniform that a variant does not use gets location -1, which glUniform calls ignore; that
        // lets both variants share BindShapeProgram.
        su_[v] = {glGetUniformLocation(p, "u_items"),        glGetUniformLocation(p, "u_viewProj"),
                  glGetUniformLocation(p, "u_cameraPos"),    glGetUniformLocation(p, "u_curve"),
                  glGetUniformLocation(p, "u_time"),         glGetUniformLocation(p, "u_toLight"),
                  glGetUniformLocation(p, "u_lightColour"),  glGetUniformLocation(p, "u_ambient"),
                  glGetUniformLocation(p, "u_fogColour"),    glGetUniformLocation(p, "u_fogRange"),
                  glGetUniformLocation(p, "u_specColour"),   glGetUniformLocation(p, "u_pixelScale"),
                  glGetUniformLocation(p, "u_groundAmbient")};
    }
    blitScene_ = glGetUniformLocation(blit_.id(), "u_scene");
    p = sky_.id();
    ku_ = {glGetUniformLocation(p, "u_forward"), glGetUniformLocation(p, "u_right"),
           glGetUniformLocation(p, "u_up"),      glGetUniformLocation(p, "u_top"),
           glGetUniformLocation(p, "u_horizon"), glGetUniformLocation(p, "u_bottom"),
           glGetUniformLocation(p, "u_sun"),     glGetUniformLocation(p, "u_sunDir"),
           glGetUniformLocation(p, "u_turn"),    glGetUniformLocation(p, "u_clouds")};
    p = ui_.id();
    uu_ = {glGetUniformLocation(p, "u_projection"), glGetUniformLocation(p, "u_atlas"),
           glGetUniformLocation(p, "u_edge")};
    return true;
}

// Shrinks a vertex for the buffers and stamps it with its copy number, which must fit in a byte.
// Normals go from -1..1 to -127..127, so 0.5 becomes 64. Stretch is rounded to -1, 0 or 1: it only
// says which way a vertex moves, and the distance comes with the item.
Renderer::BatchVertex Renderer::Pack(const ShapeVertex& v, int item) {
    auto signedByte = [](float f) {
        return static_cast<int8_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 127));
    };
    BatchVertex out{v.px,
                    v.py,
                    v.pz,
                    v.r,
                    v.g,
                    v.b,
                    v.shine,
                    signedByte(v.nx),
                    signedByte(v.ny),
                    signedByte(v.nz),
                    static_cast<uint8_t>(item),
                    Byte(v.glow),
                    Byte(v.rim),
                    static_cast<int8_t>(std::lround(std::clamp(v.stretch, -1.0f, 1.0f)))};
    return out;
}

void Renderer::BuildShapeBuffers() {
    // Every mesh, batch_ copies each, in one vertex and one index buffer with global indices,
    // so no attribute rebinding happens between draws.
    std::vector<ShapeMesh> meshes;
    size_t perCopy = 0;
    // The mesh numbering that PrepareShapes relies on: 0 is the plain box, 1 to 3 are boxes split
    // along x, y and z, and from 4 on each round kind has three details. For example 8 gives kind
    // 1 + 4 / 3 = 2 at detail 4 % 3 = 1, and PrepareShapes gets back to it with 4 + (2 - 1) * 3 +
    // 1.
    for (int k = 0; k < kMeshCount; ++k) {
        meshes.push_back(k == 0  ? ShapeMesh::Build(ShapeKind::Box, ShapeMesh::Detail::Coarse)
                         : k < 4 ? ShapeMesh::SplitBox(k - 1)
                                 : ShapeMesh::Build(static_cast<ShapeKind>(1 + (k - 4) / 3),
                                                    static_cast<ShapeMesh::Detail>((k - 4) % 3)));
        perCopy += meshes.back().vertices.size();
    }
    // All copies of all meshes share one vertex buffer, so together they must stay within reach of
    // an index: at 5000 vertices a copy, 65535 / 5000 leaves room for 13. This relies on a single
    // copy of everything staying below 65536 vertices, since a batch of 0 could draw nothing.
    batch_ = std::min<int>(batch_, static_cast<int>(65535 / perCopy));  // 16-bit indices
    std::vector<BatchVertex> vertices;
    std::vector<uint16_t> indices;
    for (int k = 0; k < kMeshCount; ++k) {
        const ShapeMesh& m = meshes[k];
        // The offset is in bytes, as glDrawElements expects, while the count is for one copy only.
        // Copies lie one after another, so drawing count * n indices from the offset shows copies
        // 0 to n - 1.
        meshes_[k].offset = indices.size() * sizeof(uint16_t);
        meshes_[k].count = static_cast<GLsizei>(m.indices.size());
        for (int copy = 0; copy < batch_; ++copy) {
            // Taken before this copy's vertices are added, so it is the number of its first
            // vertex; adding it makes the mesh's own indices global.
            uint16_t base = static_cast<uint16_t>(vertices.size());
            for (uint16_t i : m.indices) indices.push_back(static_cast<uint16_t>(base + i));
            for (const ShapeVertex& v : m.vertices) vertices.push_back(Pack(v, copy));
        }
    }
    glGenBuffers(1, &shapeVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, shapeVbo_);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(BatchVertex), vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &shapeIbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shapeIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint16_t), indices.data(), GL_STATIC_DRAW);
}

// The sky's full-screen triangle, and the UI's buffer (filled every frame).
void Renderer::BuildSkyAndUiBuffers() {
    // The corners reach to 3 so that the slanted side passes through (1, 1) and the triangle
    // covers the whole -1..1 square. One triangle has no diagonal seam across the screen.
    const float tri[] = {-1, -1, 3, -1, -1, 3};
    glGenBuffers(1, &skyVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(tri), tri, GL_STATIC_DRAW);
    glGenBuffers(1, &uiVbo_);
}

void Renderer::UploadClouds(const std::vector<uint8_t>& clouds) {
    glGenTextures(1, &cloudTexture_);
    glBindTexture(GL_TEXTURE_2D, cloudTexture_);
    // Rows are one byte per pixel with no padding. GL's default alignment of 4 would read them
    // askew whenever the width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, SkyClouds::kWidth, SkyClouds::kHeight, 0, GL_LUMINANCE,
                 GL_UNSIGNED_BYTE, clouds.data());
    // The default minifying filter needs mipmaps, and a texture without them counts as incomplete
    // and samples as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating sideways lets the picture run on past its left and right edges as the sky goes
    // round. ES 2 allows this only for power-of-two sizes, so SkyClouds::kWidth and kHeight have
    // to stay such sizes.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Renderer::UploadAtlas() {
    // One texture: the text face's atlas on top, the display face's under it, so every label
    // draws in the one UI pass.
    const int w = std::max(font_->AtlasWidth(), display_->AtlasWidth());
    const int textH = font_->AtlasHeight();
    // Zero when one face serves for both, so its atlas is stored once and the display range below
    // falls back to the text range.
    const int displayH = display_ == font_ ? 0 : display_->AtlasHeight();
    int h = 64;
    while (h < textH + displayH) h *= 2;  // powers of two sample safely on every WebGL 1
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h, 0);
    auto place = [&](const Text& face, int top) {
        const std::vector<uint8_t>& atlas = face.Atlas();
        for (int row = 0; row < face.AtlasHeight(); ++row)
            std::copy_n(atlas.begin() + static_cast<std::ptrdiff_t>(row) * face.AtlasWidth(),
                        face.AtlasWidth(), pixels.begin() + static_cast<std::ptrdiff_t>(top + row) * w);
    };
    place(*font_, 0);
    if (displayH) place(*display_, textH);
    // The share of the texture's height each face takes, used in DrawUi to move a glyph's v into
    // its face's band. With heights 512 and 300 the texture is 1024 high: textV_ is 0.5, displayV_
    // is 0.293, and a display glyph at v = 0.5 is read at 0.5 + 0.5 * 0.293 = 0.646.
    textV_ = static_cast<float>(textH) / h;
    displayV0_ = displayH ? textV_ : 0;
    displayV_ = displayH ? static_cast<float>(displayH) / h : textV_;
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, w, h, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// A library mesh goes into buffers of its own the first time it is drawn.
const Renderer::LibraryMesh& Renderer::Library(int id) {
    // Growing the table may move its entries, so a reference from an earlier call must not be kept
    // across a call with a higher id. DrawShapes takes its pointers only after PrepareShapes has
    // made all the meshes. The id must not be negative, which PrepareShapes checks.
    if (id >= static_cast<int>(library_.size())) library_.resize(static_cast<size_t>(id) + 1);
    LibraryMesh& lm = library_[static_cast<size_t>(id)];
    if (lm.made) return lm;
    // Marked before the mesh is looked at, so an empty one is not tried again each frame. It keeps
    // count 0, which tells PrepareShapes to skip it.
    lm.made = true;
    const eng::Mesh& m = eng::MeshLibrary::Get(id);
    if (m.vertices.empty() || m.indices.empty()) return lm;
    const size_t verts = m.vertices.size();
    // For a batch of 16: 24 vertices allow 4000 / 24 = 166 copies, cut to 16; 1000 vertices allow
    // 4; 5000 allow 0, raised to 1. DrawShapes limits its runs to this number.
    lm.copies = static_cast<int>(
        std::clamp<size_t>(std::min<size_t>(static_cast<size_t>(batch_),
                                            std::min<size_t>(65536 / verts, kLibraryCopyVertices / verts)),
                           1, static_cast<size_t>(batch_)));
    std::vector<BatchVertex> vertices;
    std::vector<uint16_t> indices;
    vertices.reserve(verts * static_cast<size_t>(lm.copies));
    for (int copy = 0; copy < lm.copies; ++copy) {
        const uint16_t base = static_cast<uint16_t>(vertices.size());
        for (uint16_t i : m.indices) indices.push_back(static_cast<uint16_t>(base + i));
        for (const eng::MeshVertex& v : m.vertices) {
            // The 0 is the stretch: a library mesh has no caps to move.
            ShapeVertex sv{v.px, v.py, v.pz, v.nx, v.ny, v.nz, 0, v.r, v.g, v.b, v.shine, v.glow, v.rim};
            vertices.push_back(Pack(sv, copy));
        }
    }
    // Measured from the mesh's origin and not from its middle, because PrepareShapes puts the
    // centre of the culling sphere at the item's translation.
    for (const eng::MeshVertex& v : m.vertices)
        lm.radius = std::max(lm.radius, std::sqrt(v.px * v.px + v.py * v.py + v.pz * v.pz));
    lm.count = static_cast<GLsizei>(m.indices.size());
    glGenBuffers(1, &lm.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, lm.vbo);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(BatchVertex), vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &lm.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lm.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint16_t), indices.data(), GL_STATIC_DRAW);
    // Done last, since m refers to the mesh that is being released.
    eng::MeshLibrary::Release(id);  // the buffers hold it now
    return lm;
}

// Releases everything made in this context and can be called at any time, also twice or before the
// first Init. The list of pictures stays, without their targets, so a later Init can bring them
// back.
void Renderer::Shutdown() {
    for (LibraryMesh& lm : library_) {
        if (lm.vbo) glDeleteBuffers(1, &lm.vbo);
        if (lm.ibo) glDeleteBuffers(1, &lm.ibo);
    }
    library_.clear();
    for (Picture& p : pictures_) p.target.reset();  // drawn again in the next context
    // Looks at the programs as well as ready_, because an Init that failed halfway leaves ready_
    // false with some of them built.
    if (!ready_ && !shapeVbo_ && !shapes_[0].id() && !shapes_[1].id() && !sky_.id() && !ui_.id()) return;
    shapes_[0].Release();
    shapes_[1].Release();
    sky_.Release();
    blit_.Release();
    ui_.Release();
    sceneTarget_.Release();
    GLuint buffers[] = {shapeVbo_, shapeIbo_, skyVbo_, uiVbo_};
    for (GLuint b : buffers)
        if (b) glDeleteBuffers(1, &b);
    GLuint textures[] = {atlasTexture_, cloudTexture_};
    for (GLuint t : textures)
        if (t) glDeleteTextures(1, &t);
    // Cleared so that a second Shutdown cannot delete ids that a later context has handed out
    // again.
    shapeVbo_ = shapeIbo_ = skyVbo_ = uiVbo_ = atlasTexture_ = cloudTexture_ = 0;
    ready_ = false;
}

// Replaces all pictures. Clearing the old ones frees their targets, so the GL context must be
// current if any was drawn. The new ones start without a target, and PreparePictures draws them
// when a UI item asks for them.
void Renderer::SetPictures(std::vector<ScenePicture> pictures) {
    pictures_.clear();
    for (ScenePicture& p : pictures) pictures_.push_back({std::move(p), nullptr});
}

// Draws the pictures that this frame's UI shows, each into a target of exactly its size on screen.
// A target that already has that size is kept as it is, so a picture is drawn once per size and
// not each frame; a changed scene has to come in through SetPictures.
void Renderer::PreparePictures(const DrawList& list, int width, int height) {
    // Without a canvas size one canvas unit is one pixel.
    const float cw = list.canvasWidth > 0 ? list.canvasWidth : static_cast<float>(width);
    const float ch = list.canvasHeight > 0 ? list.canvasHeight : static_cast<float>(height);
    // -1 means the binding has not been asked for. The query can be slow, so it is made only when
    // a target really has to be drawn, and the same value decides whether there is anything to
    // bind back at the end.
    GLint outer = -1;
    for (const UiItem& item : list.ui) {
        if (item.picture.empty() || item.colour.a <= 0) continue;
        // From canvas units to pixels: an item 200 wide on a canvas of 400 shown 800 pixels wide
        // gets a target of 400.
        const int w = static_cast<int>(std::lround(item.width * width / cw));
        const int h = static_cast<int>(std::lround(item.height * height / ch));
        for (Picture& p : pictures_) {
            if (p.source.sprite != item.picture || w <= 0 || h <= 0) continue;
            if (p.target && p.target->width() == w && p.target->height() == h) break;
            if (outer < 0) glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outer);  // making a target unbinds it
            if (!p.target) p.target = std::make_unique<RenderTarget>();
            // Without a target DrawUi shows the item's sketch instead, and the next frame tries
            // again.
            if (!p.target->Create(w, h, nullptr)) {
                p.target.reset();
                break;
            }
            p.target->Bind();
            // A whole frame of its own, which overwrites stats_ and the lists of prepared shapes
            // and UI vertices. That is why pictures are drawn before the outer frame has put
            // anything in them.
            Render(p.source.scene, w, h);
            break;
        }
    }
    if (outer >= 0) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outer));
}

// Draws into whichever framebuffer the caller has bound, and leaves GL untouched if Init has not
// succeeded or the size is empty. A sceneScale below 1 saves pixels in the scene only; the UI
// keeps its full sharpness.
void Renderer::Render(const DrawList& list, int width, int height, float sceneScale) {
    stats_ = {};
    if (!ready_ || width <= 0 || height <= 0) return;
    // The first frame after Init shows no picture (its item draws what lies under it): start-up is
    // not held up by drawing a whole scene, and the picture follows a frame later.
    if (!pictures_.empty() && !list.ui.empty() && framesDrawn_ > 0) {
        PreparePictures(list, width, height);
        // The pictures' own frames have counted into stats_, so the count starts afresh for this
        // one.
        stats_ = {};
    }
    ++framesDrawn_;
    const float aspect = static_cast<float>(width) / height;
    // Below full scale the scene goes into a smaller target of its own, stretched over the
    // framebuffer before the UI is drawn at its full size.
    GLint outer = 0;
    if (sceneScale < 1) glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outer);  // making a target unbinds it
    const bool scaled = sceneScale < 1 && PrepareSceneTarget(width, height, sceneScale);
    if (scaled) sceneTarget_.Bind();
    // The scene's real height in pixels, so that the choice of mesh detail and pixelScale follow
    // the smaller target when there is one.
    const int sceneHeight = scaled ? sceneTarget_.height() : height;
    glViewport(0, 0, scaled ? sceneTarget_.width() : width, sceneHeight);
    // glClear obeys the scissor box and the depth and colour masks, so these must be reset first
    // or parts of the last frame could survive.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(list.clearColour.r, list.clearColour.g, list.clearColour.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Mat4 viewProj = list.camera.Projection(aspect) * list.camera.View();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    PrepareShapes(list, aspect, sceneHeight);
    // Pixels that one world unit covers at depth 1: with 1080 rows and a 60 degree view, 1080 / (2
    // * 0.577) is about 935. Divided by a depth, it gives the size there.
    const float pixelScale = sceneHeight / (2 * std::tan(list.camera.fovY * kPi / 360.0f));
    DrawShapes(list, viewProj, opaque_, pixelScale);
    // After the opaque shapes, so the sky fills only the pixels they left free, and before the
    // blended ones, which need it behind them.
    if (list.sky.enabled) DrawSky(list, aspect);
    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        // The alpha factors ZERO and ONE leave the framebuffer's alpha at the 1 it was cleared to.
        // Otherwise a see-through shape would lower it, and a web page could show through the
        // canvas.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        // Blended shapes are still tested against the opaque ones but write no depth, so one of
        // them cannot cut a hole in another.
        glDepthMask(GL_FALSE);
        DrawShapes(list, viewProj, transparent_, pixelScale);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    if (scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outer));
        glViewport(0, 0, width, height);
        // Covers the whole framebuffer with blending and depth testing off, which is why the outer
        // framebuffer needs no clear of its own.
        DrawSceneTarget();
    }
    DrawUi(list, width, height);
    // From here on the state goes back to GL's defaults, for other code that draws in the same
    // context.
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

bool Renderer::PrepareSceneTarget(int width, int height, float scale) {
    // At least one pixel, however small the scale: 1280 at 0.75 gives 960, and 1 at 0.25 rounds to
    // 0 and is raised to 1.
    const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
    if (sceneTarget_.width() == w && sceneTarget_.height() == h) return true;
    if (!sceneTarget_.Create(w, h, nullptr)) return false;
    // Create makes a new texture, so the filters are set again after each change of size. Linear
    // filtering smooths the stretch back to full size.
    glBindTexture(GL_TEXTURE_2D, sceneTarget_.texture());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

// Expects blending, depth testing and culling to be off and the viewport to span the framebuffer,
// as Render has set them.
void Renderer::DrawSceneTarget() {
    glUseProgram(blit_.id());
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    EnableAttributes(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTarget_.texture());
    glUniform1i(blitScene_, 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

// glVertexAttribPointer remembers the array buffer bound at that moment, so both binds come first
// and all six pointers are set again for each new buffer.
void Renderer::BindShapeBuffers(GLuint vbo, GLuint ibo) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    EnableAttributes(6);
    const GLsizei stride = sizeof(BatchVertex);
    auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, px)));
    // GL_TRUE scales the bytes back to fractions. Stretch and item below use GL_FALSE because the
    // shader needs them as whole numbers: a direction and an index.
    glVertexAttribPointer(1, 3, GL_BYTE, GL_TRUE, stride, at(offsetof(BatchVertex, nx)));
    glVertexAttribPointer(2, 1, GL_BYTE, GL_FALSE, stride, at(offsetof(BatchVertex, stretch)));
    // Four floats from r on take in r, g, b and shine, and slot 5 reads glow and rim together, so
    // these fields must stay neighbours in BatchVertex.
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, r)));
    glVertexAttribPointer(5, 2, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(BatchVertex, glow)));
    glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride, at(offsetof(BatchVertex, item)));
}

// Uniform values belong to a program, so DrawShapes calls this each time it changes variant; the
// per-item data follows separately with each draw.
void Renderer::BindShapeProgram(const DrawList& list, const Mat4& viewProj, int variant, float pixelScale) {
    const ShapeUniforms& su = su_[variant];
    glUseProgram(shapes_[variant].id());

    glUniformMatrix4fv(su.viewProj, 1, GL_FALSE, viewProj.m);
    const Vec3& cam = list.camera.position;
    glUniform3f(su.cameraPos, cam.x, cam.y, cam.z);
    glUniform2f(su.curve, list.curveStrength, list.curveStrength2);
    glUniform1f(su.time, list.time);
    // The light's direction says where its rays go, while the shader takes the way back to the
    // light. A zero direction stays zero, since Normalized does not divide by a tiny length.
    Vec3 toLight = (list.light.direction * -1.0f).Normalized();
    glUniform3f(su.toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(su.lightColour, list.light.colour.r, list.light.colour.g, list.light.colour.b);
    glUniform3f(su.specColour, list.light.colour.r, list.light.colour.g, list.light.colour.b);
    glUniform3f(su.ambient, list.light.ambient.r, list.light.ambient.g, list.light.ambient.b);
    const Rgba& ground = list.light.groundAmbient;
    glUniform3f(su.groundAmbient, ground.r, ground.g, ground.b);
    const Fog& fog = list.fog;
    glUniform3f(su.fogColour, fog.colour.r, fog.colour.g, fog.colour.b);
    // Sent as a reciprocal to spare the shader a division: fog from 30 to 80 gives 1 / 50 = 0.02.
    // The lower limit keeps equal start and end from dividing by zero. The third value switches
    // the fog on or off.
    float span = std::max(fog.end - fog.start, 1e-3f);
    glUniform3f(su.fogRange, fog.start, 1.0f / span, fog.enabled ? 1.0f : 0.0f);
    glUniform1f(su.pixelScale, pixelScale);
}

// Turns the list's shapes into sorted Prepared entries. They point into list.shapes, so the list
// must stay unchanged until DrawShapes has used them.
void Renderer::PrepareShapes(const DrawList& list, float aspect, int framebufferHeight) {
    opaque_.clear();
    transparent_.clear();
    const Frustum frustum = MakeFrustum(list.camera, aspect);
    const Vec3 cam = list.camera.position;
    const float bend = std::fabs(list.curveStrength) + std::fabs(list.curveStrength2);
    const float pixelsPerUnitAtDepth1 = framebufferHeight / (2 * frustum.tanY);

    for (const ShapeItem& item : list.shapes) {
        if (item.colour.a <= 0) continue;
        // Any look but Plain counts as patterned, which selects the second shape shader in
        // DrawShapes.
        Prepared p{&item, ItemWorld(item, list.time), {}, 0, 0, 0, false, item.look != Look::Plain};
        Fit(item, p.meshScale, p.stretch);

        // Cull with the bounding sphere moved by the same bend the vertex shader applies,
        // grown by how much the bend can shear it.
        Vec3 centre = p.world.Translation();
        // Half the size of the box round the unit mesh, in local space, with a capsule's caps
        // moved out by the stretch.
        Vec3 half{p.meshScale.x * 0.5f, p.meshScale.y * 0.5f + p.stretch, p.meshScale.z * 0.5f};
        // The longest column of the world matrix is its largest scale along a local axis. A half
        // extent of (1, 1, 1) with a scale of 2 gives a radius of 1.73 * 2 = 3.46.
        float colScale = 0;
        for (int c = 0; c < 3; ++c)
            colScale = std::max(colScale,
                                Vec3{p.world.m[c * 4], p.world.m[c * 4 + 1], p.world.m[c * 4 + 2]}.Length());
        float radius = half.Length() * colScale;
        if (item.kind == ShapeKind::Mesh) {
            // Checked before Library, which uses the id as an index.
            if (item.mesh < 0 || item.mesh >= eng::MeshLibrary::Count()) continue;
            const LibraryMesh& lm = Library(item.mesh);
            if (lm.count == 0) continue;
            // A library mesh need not fit the unit box, so the reach measured from its vertices
            // replaces the radius above.
            radius = lm.radius * colScale *
                     std::max({std::fabs(p.meshScale.x), std::fabs(p.meshScale.y), std::fabs(p.meshScale.z)});
        }
        // The bend grows with the square of the distance along world z: at a strength of 0.001, a
        // shape 100 away sinks by 10.
        float d = centre.z - cam.z;
        centre.y -= list.curveStrength * d * d;
        centre.x += list.curveStrength2 * d * d;
        // The slope of k * d * d is 2 * k * d, steepest at the shape's far end, |d| + radius away.
        // With a bend of 0.001, d = 100 and radius 2, the factor is 1 + 0.204, so the radius
        // becomes 2.41.
        radius *= 1 + 2 * bend * (std::fabs(d) + radius);
        if (!InFrustum(frustum, centre, radius)) {
            ++stats_.shapesCulled;
            continue;
        }
        p.depth = -frustum.view.TransformPoint(centre).z;

        // Fine meshes where they show: round shapes that cover many pixels, and boxes that
        // reach far enough along z for the bend (or the fog, which is worked out per vertex)
        // to need more than their corners.
        if (item.kind == ShapeKind::Mesh) {
            // Library meshes are numbered after the built-in ones; DrawShapes subtracts kMeshCount
            // to find them again.
            p.mesh = kMeshCount + item.mesh;
        } else if (item.kind == ShapeKind::Box) {
            p.mesh = 0;
            float longest = kBendSplitLength;
            for (int axis = 0; (bend > 0 || list.fog.enabled) && axis < 3; ++axis) {
                // Entry 2 of a column is how far that local axis runs along world z. The axis with
                // the longest run beyond the limit wins: an unturned floor 40 long in z picks axis
                // 2 and so mesh 3, the box split along z. Without bend or fog the loop does not
                // run and mesh 0 stays.
                float span = std::fabs(p.world.m[axis * 4 + 2] * (axis == 0   ? p.meshScale.x
                                                                  : axis == 1 ? p.meshScale.y
                                                                              : p.meshScale.z));
                if (span > longest) {
                    longest = span;
                    p.mesh = 1 + axis;
                }
            }
        } else {
            // A camera inside or level with the sphere would divide by a zero or negative depth,
            // so such a shape simply counts as huge. Otherwise, at 935 pixels per unit, radius 1
            // covers 47 pixels at depth 20 (fine), 16 at depth 60 (middle) and 9 at depth 100
            // (tiny).
            float pixels = p.depth <= radius ? 1e9f : radius / p.depth * pixelsPerUnitAtDepth1;
            int detail = pixels > kFineRadiusPixels ? 2 : pixels > kTinyRadiusPixels ? 1 : 0;
            p.mesh = 4 + (KindIndex(item.kind) - 1) * 3 + detail;
        }
        // Counts indices, so a corner shared by several triangles counts once for each.
        stats_.vertices += p.mesh < kMeshCount ? meshes_[p.mesh].count : library_[p.mesh - kMeshCount].count;
        // Each negative scale flips the shape once, and two flips cancel out: a size of (-1, 1, 1)
        // is mirrored, (-1, -1, 1) is not.
        p.mirrored = p.world.Determinant3() * p.meshScale.x * p.meshScale.y * p.meshScale.z < 0;
        (item.colour.a < 1 ? transparent_ : opaque_).push_back(p);
    }
    // Opaque shapes batch by shader and mesh, each batch near to far so the depth test skips
    // hidden pixels; blended shapes go far to near so nearer ones tint what lies behind them.
    std::sort(opaque_.begin(), opaque_.end(), [](const Prepared& a, const Prepared& b) {
        // The first three keys are the ones DrawShapes compares to form a run, so alike shapes end
        // up side by side. Plain ones come first, which means the shader changes at most once.
        if (a.patterned != b.patterned) return b.patterned;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.mirrored != b.mirrored) return b.mirrored;
        return a.depth < b.depth;
    });
    // Depth alone decides here, because blending in the wrong order shows. Blended shapes
    // therefore share a draw call only where neighbours happen to match.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Prepared& a, const Prepared& b) { return a.depth > b.depth; });
}

// Draws the items in the order given, so the result depends on the sorting in PrepareShapes. GL
// state is changed only where a run differs from the one before it.
void Renderer::DrawShapes(const DrawList& list, const Mat4& viewProj, const std::vector<Prepared>& items,
                          float pixelScale) {
    if (items.empty()) return;
    itemData_.resize(static_cast<size_t>(batch_) * shaders::kShapeItemVectors * 4);
    // These starting values match no real winding, variant or buffer, so the first run sets all
    // three.
    GLenum lastFront = 0;
    int variant = -1;
    GLuint boundVbo = 0;
    for (size_t first = 0; first < items.size();) {
        // A run of items that share a shader, a mesh and a winding, up to one batch.
        const int meshIndex = items[first].mesh;
        const bool fromLibrary = meshIndex >= kMeshCount;
        const LibraryMesh* lm =
            fromLibrary ? &library_[static_cast<size_t>(meshIndex - kMeshCount)] : nullptr;
        // A large library mesh may hold fewer copies than batch_, and a run cannot be longer than
        // the copies in its buffer.
        const size_t runMax = static_cast<size_t>(fromLibrary ? lm->copies : batch_);
        size_t end = first + 1;
        while (end < items.size() && end - first < runMax && items[end].mesh == items[first].mesh &&
               items[end].mirrored == items[first].mirrored && items[end].patterned == items[first].patterned)
            ++end;
        if (variant != (items[first].patterned ? 1 : 0)) {
            variant = items[first].patterned ? 1 : 0;
            BindShapeProgram(list, viewProj, variant, pixelScale);
            boundVbo = 0;
        }
        const GLuint vbo = fromLibrary ? lm->vbo : shapeVbo_;
        if (vbo != boundVbo) {
            BindShapeBuffers(vbo, fromLibrary ? lm->ibo : shapeIbo_);
            boundVbo = vbo;
        }
        float* out = itemData_.data();
        for (size_t k = first; k < end; ++k, out += shaders::kShapeItemVectors * 4) {
            const Prepared& p = items[k];
            // Six vectors per item, in the layout the shape shader reads: three matrix rows, the
            // cap offset with the look's code, the colour, and the size with the stretch. The
            // matrix's last row is the same for all items and is left out.
            const Mat4& w = p.world;
            const float s[3] = {p.meshScale.x, p.meshScale.y, p.meshScale.z};
            for (int r = 0; r < 3; ++r) {
                // Scaling column c by s[c] puts the size inside the matrix, as if the mesh were
                // scaled before it is placed; the translation in the fourth value stays as it is.
                for (int c = 0; c < 3; ++c) out[r * 4 + c] = w.At(r, c) * s[c];
                out[r * 4 + 3] = w.At(r, 3);
            }
            for (int r = 0; r < 3; ++r) out[12 + r] = w.At(r, 1) * p.stretch;  // the caps move along local y
            out[15] = LookCode(p.item->look);
            const Rgba& c = p.item->colour;
            out[16] = c.r, out[17] = c.g, out[18] = c.b, out[19] = c.a;
            out[20] = s[0], out[21] = s[1], out[22] = s[2], out[23] = p.stretch;
        }
        const GLsizei count = static_cast<GLsizei>(end - first);
        // The count is in vectors, and only the items of this run are sent. The draw below uses
        // the same number of copies, so no copy reads an item left over from an earlier run.
        glUniform4fv(su_[variant].items, count * shaders::kShapeItemVectors, itemData_.data());
        // A mirrored transform turns the winding inside out.
        GLenum front = items[first].mirrored ? GL_CCW : GL_CW;
        if (front != lastFront) {
            glFrontFace(front);
            lastFront = front;
        }
        if (fromLibrary) {
            // A library mesh has its buffers to itself, so its copies start at offset 0; built-in
            // meshes start at their own place in the shared buffer.
            glDrawElements(GL_TRIANGLES, lm->count * count, GL_UNSIGNED_SHORT, nullptr);
        } else {
            const MeshRange& mesh = meshes_[meshIndex];
            glDrawElements(GL_TRIANGLES, mesh.count * count, GL_UNSIGNED_SHORT,
                           reinterpret_cast<void*>(mesh.offset));
        }
        ++stats_.drawCalls;
        stats_.shapesDrawn += count;
        first = end;
    }
}

void Renderer::DrawSky(const DrawList& list, float aspect) {
    glUseProgram(sky_.id());
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    EnableAttributes(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    const Camera& cam = list.camera;
    float tanY = std::tan(cam.fovY * kPi / 360.0f);
    // Right and up are scaled by the half-angle tangents, so forward + x * right + y * up is the
    // view ray through the screen point (x, y), with both running from -1 to 1.
    Vec3 f = cam.Forward(), r = cam.Right() * (tanY * aspect), u = cam.Up() * tanY;
    glUniform3f(ku_.forward, f.x, f.y, f.z);
    glUniform3f(ku_.right, r.x, r.y, r.z);
    glUniform3f(ku_.up, u.x, u.y, u.z);
    const Sky& sky = list.sky;
    glUniform3f(ku_.top, sky.top.r, sky.top.g, sky.top.b);
    glUniform3f(ku_.horizon, sky.horizon.r, sky.horizon.g, sky.horizon.b);
    glUniform3f(ku_.bottom, sky.bottom.r, sky.bottom.g, sky.bottom.b);
    glUniform3f(ku_.sun, sky.sun.r, sky.sun.g, sky.sun.b);
    // Turning the sky by an angle moves every feature's azimuth by that angle.
    float az = (sky.sunAzimuth + sky.rotation) * kPi / 180.0f, el = sky.sunElevation * kPi / 180.0f;
    // Azimuth 0 points along +z and 90 degrees along +x; an elevation of 90 degrees is straight
    // up.
    glUniform3f(ku_.sunDir, std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az));
    // As a fraction of a full turn: 450 degrees becomes 90 / 360 = 0.25, and -90 becomes -0.25.
    glUniform1f(ku_.turn, std::fmod(sky.rotation, 360.0f) / 360.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cloudTexture_);
    glUniform1i(ku_.clouds, 0);
    // Behind everything: only pixels no shape covered pass the depth test.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // DrawShapes leaves the front face at whatever its last run needed, which could cull this
    // triangle. Culling and the depth settings are put back afterwards for the blended shapes.
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Gathers the whole UI into one vertex buffer in list order, which is also the order of painting,
// and draws it in one call unless pictures come in between.
void Renderer::DrawUi(const DrawList& list, int width, int height) {
    if (list.ui.empty()) return;
    const float cw = list.canvasWidth > 0 ? list.canvasWidth : static_cast<float>(width);
    const float ch = list.canvasHeight > 0 ? list.canvasHeight : static_cast<float>(height);
    const float screenPerCanvas = std::min(width / cw, height / ch);
    // Rectangles read a solid spot of the text face's atlas, so they and the text can share one
    // shader, texture and draw call.
    const float su = font_->SolidU(), sv = font_->SolidV() * textV_;

    uiVertices_.clear();
    // Canvas units one screen pixel covers: the crisp edge ramps over one of them.
    const float pixel = 1.0f / std::max(screenPerCanvas, 1e-3f);
    auto glyphQuad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                         float smooth, const Rgba& c) {
        uint8_t r = Byte(c.r), g = Byte(c.g), b = Byte(c.b), a = Byte(c.a);
        auto vertex = [&](float x, float y, float u, float v) {
            return UiVertex{x, y, u, v, smooth, 0, 0, kNoBox, kNoBox, 0, 1, 0, kNoBox, r, g, b, a};
        };
        // Canvas y runs upwards while the atlas stores its rows from the top down, so the lower
        // corners take v1 and the upper ones v0.
        UiVertex bl = vertex(x0, y0, u0, v1), br = vertex(x1, y0, u1, v1);
        UiVertex tl = vertex(x0, y1, u0, v0), tr = vertex(x1, y1, u1, v0);
        uiVertices_.insert(uiVertices_.end(), {bl, br, tr, bl, tr, tl});
    };
    auto shapeQuad = [&](const UiItem& item) {
        const float hw = item.width * 0.5f, hh = item.height * 0.5f;
        // A corner cannot be rounder than half the shorter side: a 100 by 40 box asking for 30
        // gets 20 and ends in half circles.
        const float radius = std::clamp(item.radius, 0.0f, std::min(hw, hh));
        const float ramp = std::max(pixel, item.soft);
        const float pad = ramp + pixel;  // room for the ramp outside the edge
        const float cx = item.x + hw, cy = item.y + hh;
        const float cs = std::cos(item.angle), sn = std::sin(item.angle);
        uint8_t r = Byte(item.colour.r), g = Byte(item.colour.g), b = Byte(item.colour.b),
                a = Byte(item.colour.a);
        auto vertex = [&](float lx, float ly) {
            // Rotation comes first and squash then flattens the result towards the centre line, so
            // a turned piece still narrows vertically on screen. lx and ly are passed on unturned
            // and unsquashed, which lets the edge be measured in the item's own frame. hw - radius
            // and hh - radius are where the centres of the corner circles lie.
            return UiVertex{cx + lx * cs - ly * sn,
                            cy + (lx * sn + ly * cs) * item.squash,
                            su,
                            sv,
                            0.01f,
                            lx,
                            ly,
                            hw - radius,
                            hh - radius,
                            radius,
                            ramp,
                            item.stroke,
                            item.clipY,
                            r,
                            g,
                            b,
                            a};
        };
        const float ex = hw + pad, ey = hh + pad;
        UiVertex bl = vertex(-ex, -ey), br = vertex(ex, -ey), tl = vertex(-ex, ey), tr = vertex(ex, ey);
        uiVertices_.insert(uiVertices_.end(), {bl, br, tr, bl, tr, tl});
    };
    // Numbers the visible texts of this frame for textLayouts_; rectangles, pictures and fully
    // faded texts take no number.
    std::size_t textItem = 0;
    uiPictures_.clear();
    for (std::size_t i = 0; i < list.ui.size(); ++i) {
        const UiItem& item = list.ui[i];
        if (!item.picture.empty()) {
            // Drawn, the picture stands for the sketch listed after it; without it, the sketch shows.
            bool drawn = false;
            for (const Picture& p : pictures_) drawn = drawn || (p.target && p.source.sprite == item.picture);
            // The vertex count so far marks the picture's place in the painting order.
            if (drawn && item.colour.a > 0) uiPictures_.push_back({uiVertices_.size(), &item});
            // The sketch is skipped even if the picture is fully faded, or it would show up in the
            // picture's place.
            if (drawn) i += static_cast<std::size_t>(item.sketchItems);
            continue;
        }
        if (item.colour.a <= 0) continue;
        if (item.kind == UiItem::Kind::Rect) {
            if (item.width <= 0 || item.height <= 0) continue;
            shapeQuad(item);
            continue;
        }
        const bool display = item.face == 1;
        const Text& face = display ? *display_ : *font_;
        // Maps the face's own v from 0..1 into its band of the shared texture.
        const float v0 = display ? displayV0_ : 0, vk = display ? displayV_ : textV_;
        const std::vector<GlyphQuad>& glyphs = textLayouts_.Glyphs(textItem++, item, face);
        // Half a screen pixel of distance-field ramp on each side of the edge.
        float screenPxPerBakePx = item.fontSize * screenPerCanvas / Text::kBakeSize;
        // Larger text spreads the distance field over more pixels, so its ramp must be narrower:
        // at twice the bake size it is half as wide as at the bake size. The limits keep huge text
        // from a ramp of nothing and tiny text from blurring away.
        float smooth =
            std::clamp(0.5f * Text::DistancePerPixel() / std::max(screenPxPerBakePx, 1e-3f), 0.01f, 0.25f);
        for (const GlyphQuad& q : glyphs)
            glyphQuad(q.x0, q.y0, q.x1, q.y1, q.u0, v0 + q.v0 * vk, q.u1, v0 + q.v1 * vk, smooth,
                      item.colour);
        stats_.glyphs += static_cast<int>(glyphs.size());
    }
    if (uiVertices_.empty() && uiPictures_.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // Allocating afresh each frame lets the driver hand out new memory instead of waiting for
    // draws that still read the old.
    glBufferData(GL_ARRAY_BUFFER, uiVertices_.size() * sizeof(UiVertex), uiVertices_.data(), GL_STREAM_DRAW);
    BindUi(cw, ch);
    // Pictures come from textures of their own: the vertices before each draw first, then it.
    std::size_t from = 0;
    for (const auto& [at, item] : uiPictures_) {
        // With 30 vertices and a picture at 12, this draws 0 to 11, then the picture, then 12 to
        // 29 after the loop. Two pictures in a row have the same mark and need no empty draw
        // between them.
        if (at > from) {
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(from), static_cast<GLsizei>(at - from));
            ++stats_.drawCalls;
            from = at;
        }
        DrawPicture(*item, width, height, cw, ch);
        // DrawPicture has switched the program, the buffer, the texture and the blending, so all
        // of it is set up again for the quads that follow.
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        BindUi(cw, ch);
    }
    if (uiVertices_.size() > from) {
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(from), static_cast<GLsizei>(uiVertices_.size() - from));
        ++stats_.drawCalls;
    }
    EnableAttributes(0);
}

// Draws one finished picture between the UI's quads. It changes GL state that the UI relies on;
// only the viewport is put back here, and DrawUi binds the rest.
void Renderer::DrawPicture(const UiItem& item, int width, int height, float cw, float ch) {
    const RenderTarget* target = nullptr;
    for (const Picture& p : pictures_)
        if (p.source.sprite == item.picture) target = p.target.get();
    if (!target) return;
    // The picture is drawn pixel for pixel: the blit's full-screen triangle in a viewport that
    // is the item's rect, faded by the item's alpha.
    glViewport(static_cast<GLint>(std::lround(item.x * width / cw)),
               static_cast<GLint>(std::lround(item.y * height / ch)), target->width(), target->height());
    if (item.colour.a < 1) {
        glEnable(GL_BLEND);
        // The fade comes from the blend colour and not from the picture's own pixels: an alpha of
        // 0.25 mixes a quarter of the picture with three quarters of what lies under it.
        glBlendColor(0, 0, 0, item.colour.a);
        glBlendFuncSeparate(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA, GL_ZERO, GL_ONE);
    } else {
        glDisable(GL_BLEND);
    }
    glUseProgram(blit_.id());
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    EnableAttributes(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target->texture());
    glUniform1i(blitScene_, 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glViewport(0, 0, width, height);
}

void Renderer::BindUi(float cw, float ch) {
    glUseProgram(ui_.id());
    EnableAttributes(7);
    const GLsizei stride = sizeof(UiVertex);
    // Offsets are counted in floats, so UiVertex must stay 13 floats followed by the four colour
    // bytes: position 0, uv 2, smooth 4, local 5, box with radius and ramp 7, stroke and clip 11,
    // colour 13.
    auto at = [](std::size_t floats) { return reinterpret_cast<void*>(floats * sizeof(float)); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(2));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(13));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, at(4));
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, at(5));
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(7));
    glVertexAttribPointer(6, 2, GL_FLOAT, GL_FALSE, stride, at(11));
    // Maps canvas units straight to the screen with the origin at the bottom left and y upwards.
    Mat4 proj = Mat4::Ortho(0, cw, 0, ch, -1, 1);
    glUniformMatrix4fv(uu_.projection, 1, GL_FALSE, proj.m);
    glUniform1f(uu_.edge, Text::EdgeValue());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glUniform1i(uu_.atlas, 0);
    glEnable(GL_BLEND);
    // Render switches blending off before the UI, so it is turned on here; as in the scene, the
    // framebuffer's alpha stays untouched.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

}  // namespace render
