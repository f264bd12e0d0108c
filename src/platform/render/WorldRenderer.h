#pragma once

#include <array>
#include <string>

#include "platform/render/Gl.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Matrix4.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderStats.h"

namespace bulwark {

// Draws the 3D part of a frame from a RenderList: a sky, a shadow map from the sun, the opaque
// and then the see-through primitives (one instanced draw per primitive each), and the
// particles as camera-facing billboards (one instanced draw). Needs a current GL context.
class WorldRenderer {
public:
    WorldRenderer() = default;
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    bool Init(std::string& error);
    // Into the bound framebuffer, whose viewport is set; `aspect` is its width over height.
    void Draw(RenderList& list, float aspect, RenderStats& stats);
    // The last drawn frame's view, if it had a camera.
    const Matrix4* ViewProjection() const { return hasView_ ? &viewProjection_ : nullptr; }

private:
    // One primitive's geometry and two instance buffers (opaque, see-through) with the VAOs that
    // read them, so a frame never rewrites a buffer it has already drawn from.
    struct Mesh {
        GLuint vao[2] = {0, 0}, instances[2] = {0, 0};
        std::size_t capacity[2] = {0, 0};
        GLuint vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct View {
        Matrix4 viewProjection;
        Matrix4 lightViewProjection;
        Vector3 eye, right, up, forward, toLight;
    };

    bool InitMeshes();
    bool InitShadowMap();
    View MakeView(const RenderList& list, float aspect) const;
    Matrix4 FitShadow(const RenderList& list, float aspect, const Vector3& lightDir) const;
    void DrawSky(const RenderList& list, const View* view, RenderStats& stats);
    void DrawShadows(const RenderList& list, const View& view, RenderStats& stats);
    void DrawMeshes(const RenderList& list, const View& view, bool seeThrough, RenderStats& stats);
    void DrawBillboards(const RenderList& list, const View& view, RenderStats& stats);
    void Upload(Mesh& mesh, int which, const std::vector<MeshInstance>& instances);

    GlProgram meshProgram_, shadowProgram_, billboardProgram_, skyProgram_;
    std::array<Mesh, kPrimitiveCount> meshes_{};
    GLuint shadowTexture_ = 0, shadowFramebuffer_ = 0;
    GLuint billboardVao_ = 0, billboardCorners_ = 0, billboardInstances_ = 0;
    GLuint emptyVao_ = 0;
    bool shadowsOn_ = false;
    bool hasView_ = false;
    Matrix4 viewProjection_;
};

}  // namespace bulwark
