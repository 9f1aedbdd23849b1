#pragma once
// Draws a DrawList with OpenGL ES 2 (WebGL 1): shapes lit by one directional light, fogged and
// bent around the camera, then the sky behind them, then the UI on top.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/draw_list.h"
#include "render/gl.h"
#include "render/render_target.h"
#include "render/scene_picture.h"
#include "render/shader_program.h"
#include "render/shape_mesh.h"
#include "render/text.h"
#include "render/text_layout_cache.h"

namespace render {

struct FrameStats {
    int drawCalls = 0;
    int shapesDrawn = 0;   // after culling
    int shapesCulled = 0;  // outside the view
    int glyphs = 0;
    int vertices = 0;  // indices submitted for shapes
};

class Renderer {
public:
    // A shape with the Spin look turns this fast about its up axis.
    static constexpr float kSpinDegreesPerSecond = 180;

    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current OpenGL ES 2 context. Uses font, or Text::Shared() when null, and display
    // for titles and numbers (Text::Display() when both are null, else font); fonts must outlive
    // the renderer. False with a message when a shader or the font fails.
    bool Init(std::string* error, const Text* font = nullptr, const Text* display = nullptr);
    bool initialised() const { return ready_; }
    // Renders into the bound framebuffer of the given size in pixels.
    // sceneScale below 1 draws the 3D view at that fraction of the size per axis and stretches
    // it over the framebuffer; the UI is drawn at full size either way.
    void Render(const DrawList& list, int framebufferWidth, int framebufferHeight, float sceneScale = 1);
    // Frees the GL objects; the context must still be current. Called by the destructor too.
    void Shutdown();
    const FrameStats& stats() const { return stats_; }
    // The scenes UI items may show as pictures (UiItem::picture); each is drawn into a picture of
    // its own the first time it shows (from the second frame after Init on), and again at a new
    // size. Kept across Shutdown and Init.
    void SetPictures(std::vector<ScenePicture> pictures);

private:
    struct MeshRange {
        GLsizei count = 0;     // indices of one copy; the batch's copies follow each other
        uintptr_t offset = 0;  // bytes into the index buffer
    };
    // A shape that passed culling, with everything its draw call needs.
    struct Prepared {
        const ShapeItem* item;
        Mat4 world;
        Vec3 meshScale;
        float stretch;
        float depth;  // along the view, for ordering
        int mesh;     // index into meshes_, or kMeshCount + a library mesh's id
        bool mirrored;
        bool patterned;  // needs the full shader (any look but plain)
    };
    struct UiVertex {
        float x, y, u, v, smooth;
        float lx, ly;                // from the shape's centre, unturned
        float hx, hy, radius, ramp;  // the rounded box and its edge ramp
        float stroke, clip;
        uint8_t r, g, b, a;
    };
    void PrepareShapes(const DrawList& list, float aspect, int framebufferHeight);
    void DrawShapes(const DrawList& list, const Mat4& viewProj, const std::vector<Prepared>& items,
                    float pixelScale);
    void BindShapeProgram(const DrawList& list, const Mat4& viewProj, int variant, float pixelScale);
    void BindShapeBuffers(GLuint vbo, GLuint ibo);
    // A library mesh in buffers of its own: its copies, one index range each, and how far its
    // farthest vertex lies from its origin.
    struct LibraryMesh {
        GLuint vbo = 0, ibo = 0;
        GLsizei count = 0;  // indices of one copy
        int copies = 1;
        float radius = 0;
        bool made = false;
    };
    const LibraryMesh& Library(int id);
    // A vertex as the GPU holds it (36 bytes, not 56): the position and colour in floats (a
    // colour may be divided by its item's tint, so past 1), the normal and the surface in bytes.
    struct BatchVertex {
        float px, py, pz;
        float r, g, b, shine;
        int8_t nx, ny, nz;
        uint8_t item;       // which of the batch's items it belongs to
        uint8_t glow, rim;  // 0..255 for 0..1
        int8_t stretch;     // -1, 0 or 1
        uint8_t unused = 0;
    };
    static BatchVertex Pack(const ShapeVertex& v, int item);
    bool PrepareSceneTarget(int width, int height, float scale);
    void DrawSceneTarget();
    void DrawSky(const DrawList& list, float aspect);
    void DrawUi(const DrawList& list, int width, int height);
    // Draws the pictures list's interface shows that are not drawn yet at their size.
    void PreparePictures(const DrawList& list, int width, int height);
    void DrawPicture(const UiItem& item, int width, int height, float cw, float ch);
    void BindUi(float cw, float ch);
    void UploadAtlas();
    // The phases of Init, in order.
    bool BuildShaders(std::string* error);
    void BuildShapeBuffers();
    void BuildSkyAndUiBuffers();
    void UploadClouds(const std::vector<uint8_t>& clouds);

    bool ready_ = false;
    const Text* font_ = nullptr;
    const Text* display_ = nullptr;                   // its atlas lies under the text face's in one texture
    float textV_ = 1, displayV0_ = 0, displayV_ = 1;  // each face's share of the texture's height
    ShaderProgram shapes_[2], sky_, ui_, blit_;       // shapes: plain, patterned
    RenderTarget sceneTarget_;                        // the 3D view below full scale
    GLint blitScene_ = -1;
    GLuint shapeVbo_ = 0, shapeIbo_ = 0, skyVbo_ = 0, uiVbo_ = 0;
    GLuint atlasTexture_ = 0, cloudTexture_ = 0;
    // Box, box split along x, y, z, then tiny, coarse and fine sphere, cylinder and capsule.
    static constexpr int kMeshCount = 13;
    MeshRange meshes_[kMeshCount];
    int batch_ = 1;  // items per draw call

    struct ShapeUniforms {
        GLint items, viewProj, cameraPos, curve, time, toLight, lightColour, ambient, fogColour, fogRange,
            specColour, pixelScale, groundAmbient;
    };
    ShapeUniforms su_[2]{};
    struct {
        GLint forward, right, up, top, horizon, bottom, sun, sunDir, turn, clouds;
    } ku_{};
    struct {
        GLint projection, atlas, edge;
    } uu_{};

    std::vector<LibraryMesh> library_;  // by the library's mesh id
    struct Picture {
        ScenePicture source;
        std::unique_ptr<RenderTarget> target;  // none until it first shows
    };
    std::vector<Picture> pictures_;
    int framesDrawn_ = 0;                                            // since Init
    std::vector<std::pair<std::size_t, const UiItem*>> uiPictures_;  // (vertex it draws before, item)
    std::vector<Prepared> opaque_, transparent_;
    std::vector<float> itemData_;
    std::vector<UiVertex> uiVertices_;
    TextLayoutCache textLayouts_;
    FrameStats stats_;
};

}  // namespace render
