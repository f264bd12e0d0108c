/*
 * Turns a RenderList into OpenGL draw calls. Init builds the shader programs, one set of buffers
 * per primitive and the shadow map, and must succeed before the first Draw. Each Draw derives a
 * View from the camera and sun, paints the sky, copies the instance lists into GPU buffers,
 * renders depth from the light, then draws opaque meshes, see-through meshes and billboards in
 * that order. The passes share those buffers and the global GL state, so each sets the depth,
 * blend and cull modes it relies on, and Draw puts back the caller's framebuffer and viewport
 * after the shadow pass.
 */
#include "platform/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/PrimitiveGeometry.h"
#include "platform/render/WorldShaders.h"

namespace bulwark {

namespace {

// Side of the square depth texture in texels; the shadow viewport and the sampling offset in
// DrawMeshes both derive from it, so they follow a change here.
constexpr GLsizei kShadowSize = 1536;
// How far along the camera the shadow map reaches; beyond it nothing is shadowed.
constexpr float kShadowReach = 100.0f;
// Casters this far behind the visible part (towards the sun) still throw shadows into it.
constexpr float kShadowCasterMargin = 60.0f;
// Direction from the scene towards the light, used when the list has no sun or the sun's direction
// comes out as zero.
const Vector3 kDefaultToLight = Vector3{0.4f, 0.8f, -0.45f}.Normalized();

// Describes the per-instance data to the bound VAO, reading from whatever buffer is bound to
// GL_ARRAY_BUFFER at the call, so both must be bound first. A mat4 attribute has to be fed as four
// vec4 columns: column i goes to location 2 + i, starting i * 16 bytes into the model matrix.
void SetInstanceMatrixAttributes() {
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(2 + i);
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(offsetof(MeshInstance, model) + i * 4 * sizeof(float)));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(2 + i, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(offsetof(MeshInstance, color)));
    glVertexAttribDivisor(6, 1);
}

void SetColor(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }
void SetVector(GLint location, const Vector3& v) { glUniform3f(location, v.x, v.y, v.z); }

// Moves the sky colour 60% of the way to a pale blue: red 0.19 becomes 0.19 + 0.6 * (0.86 - 0.19)
// = 0.592. The sky's lower edge and the mesh fog both use the result, so distant meshes fade into
// the sky behind them.
Color Horizon(const Color& zenith) { return Color::Lerp(zenith, Color{0.86f, 0.91f, 0.96f, 1}, 0.6f); }

Color BackgroundOf(const RenderList& list) {
    return list.camera ? list.camera->backgroundColor : Color{0.19f, 0.30f, 0.47f, 1};
}

}  // namespace

// Needs the GL context still current. Names that were never generated are 0, which glDelete*
// ignores, so this also works after an Init that stopped halfway and for the unused mesh slot 0.
WorldRenderer::~WorldRenderer() {
    for (Mesh& m : meshes_) {
        glDeleteVertexArrays(2, m.vao);
        GLuint buffers[4] = {m.vertices, m.indices, m.instances[0], m.instances[1]};
        glDeleteBuffers(4, buffers);
    }
    glDeleteTextures(1, &shadowTexture_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    GLuint buffers[2] = {billboardCorners_, billboardInstances_};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &billboardVao_);
    glDeleteVertexArrays(1, &emptyVao_);
}

// Returns false with `error` filled when a program or the meshes fail; a failed shadow map only
// clears shadowsOn_.
bool WorldRenderer::Init(std::string& error) {
    if (!meshProgram_.Build("mesh", kMeshVertexShader, kMeshFragmentShader, error) ||
        !shadowProgram_.Build("shadow", kShadowVertexShader, kShadowFragmentShader, error) ||
        !billboardProgram_.Build("billboard", kBillboardVertexShader, kBillboardFragmentShader, error) ||
        !skyProgram_.Build("sky", kSkyVertexShader, kSkyFragmentShader, error))
        return false;
    if (!InitMeshes()) {
        error = "the primitive meshes could not be made";
        return false;
    }
    // Without a shadow map (a driver that will not render depth) the scene is drawn unshadowed.
    shadowsOn_ = InitShadowMap();
    // Holds no attributes: the sky's vertex shader makes its corners from gl_VertexID, but the
    // draw still goes through a VAO of its own so that no mesh attributes are left enabled.
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

bool WorldRenderer::InitMeshes() {
    // Slot 0 gets no geometry, so every loop over the primitives starts at 1.
    for (size_t i = 1; i < kPrimitiveCount; ++i) {
        MeshGeometry g = BuildPrimitive(static_cast<PrimitiveMesh>(i));
        Mesh& m = meshes_[i];
        glGenBuffers(1, &m.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(MeshVertex)), g.vertices.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &m.indices);
        m.indexCount = static_cast<GLsizei>(g.indices.size());
        glGenBuffers(2, m.instances);
        glGenVertexArrays(2, m.vao);
        // Both VAOs share the vertices and indices and differ only in the instance buffer: 0 reads
        // the opaque instances, 1 the see-through ones.
        for (int k = 0; k < 2; ++k) {
            glBindVertexArray(m.vao[k]);
            glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(0));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
            // The index buffer binding is stored in the VAO, so it is made once for each, after
            // the VAO is bound.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
            // The indices are shared, so their data is uploaded in the first round only. Being
            // 16-bit, they limit a primitive to 65536 vertices and must match GL_UNSIGNED_SHORT in
            // the draw calls.
            if (k == 0)
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint16_t)),
                             g.indices.data(), GL_STATIC_DRAW);
            // glVertexAttribPointer remembers the buffer bound at that moment, so switching here
            // leaves position and normal on m.vertices while the instance attributes read
            // m.instances[k].
            glBindBuffer(GL_ARRAY_BUFFER, m.instances[k]);
            SetInstanceMatrixAttributes();
        }
    }
    glGenVertexArrays(1, &billboardVao_);
    glBindVertexArray(billboardVao_);
    // A square of side 1 around the origin in triangle strip order: lower left, lower right, upper
    // left, upper right.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenBuffers(1, &billboardCorners_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &billboardInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardInstances_);
    const GLsizei stride = sizeof(BillboardInstance);
    glEnableVertexAttribArray(1);
    // Reads four floats from `position` on: the shader takes xyz as the centre and w as the size,
    // so the float after the position in BillboardInstance has to be the size.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BillboardInstance, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BillboardInstance, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BillboardInstance, softness)));
    for (GLuint i = 1; i <= 3; ++i) glVertexAttribDivisor(i, 1);
    // Unbinding keeps later attribute or index buffer calls from changing the billboard VAO.
    glBindVertexArray(0);
    return glGetError() == GL_NO_ERROR;
}

bool WorldRenderer::InitShadowMap() {
    GLint previous = 0;
    // The framebuffer in use need not be number 0, so it is asked for here and bound again before
    // returning.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Only level 0 exists, so the minifying filter must be one without mipmaps; the default would
    // leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a sampler2DShadow lookup return the outcome of "reference <= stored depth" instead of
    // the depth: 1 is lit, 0 is in shadow.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // There is a depth attachment but no colour, so colour drawing and reading are switched off
    // for this framebuffer.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return complete && glGetError() == GL_NO_ERROR;
}

// Gathers what the passes need from the camera and sun. list.camera must not be null; Draw returns
// before this call when it is.
WorldRenderer::View WorldRenderer::MakeView(const RenderList& list, float aspect) const {
    View v;
    const Transform& t = list.camera->GetGameObject().GetTransform();
    const Quaternion q = t.Rotation();
    v.eye = t.Position();
    v.right = q * Vector3::Right();
    v.up = q * Vector3::Up();
    v.forward = q * Vector3::Forward();
    const Camera& c = *list.camera;
    v.viewProjection = Matrix4::Perspective(c.fieldOfView, aspect, c.nearClipPlane, c.farClipPlane) *
                       Matrix4::View(v.eye, v.right, v.up, v.forward);
    // The sun shines along its forward axis, so the direction towards it is the opposite one.
    v.toLight = list.sun ? -(list.sun->GetGameObject().GetTransform().Forward().Normalized()) : kDefaultToLight;
    if (v.toLight == Vector3::Zero()) v.toLight = kDefaultToLight;
    // FitShadow wants the direction the light travels, hence the second negation.
    v.lightViewProjection = FitShadow(list, aspect, -v.toLight);
    return v;
}

// An orthographic box along the light around the part of the camera's view shadows can be seen in.
Matrix4 WorldRenderer::FitShadow(const RenderList& list, float aspect, const Vector3& lightDir) const {
    const Camera& c = *list.camera;
    const Transform& t = c.GetGameObject().GetTransform();
    const Quaternion q = t.Rotation();
    const Vector3 eye = t.Position(), right = q * Vector3::Right(), up = q * Vector3::Up(), fwd = q * Vector3::Forward();
    // fieldOfView is the vertical angle in degrees. At 60 the tangent is 0.577, so 100 units ahead
    // the view reaches 57.7 up and down and, with an aspect of 2, 115.5 to each side.
    const float tanHalf = std::tan(c.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    // A light within about 8 degrees of vertical is almost parallel to Up, and their cross product
    // would shrink towards zero; Forward then serves as the hint.
    Vector3 lightUpHint = std::fabs(lightDir.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    Vector3 lr = Vector3::Cross(lightUpHint, lightDir).Normalized();
    Vector3 lu = Vector3::Cross(lightDir, lr);
    // The light's view only rotates, with its eye at the origin; the bounds gathered below place
    // the box.
    Matrix4 lightView = Matrix4::View(Vector3::Zero(), lr, lu, lightDir);
    // Inverted bounds, so the first corner replaces both.
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    // The eight corners of the view's visible part, cut off at kShadowReach: a far plane of 500 is
    // treated as 100, one of 40 stays 40.
    for (float d : {c.nearClipPlane, std::min(c.farClipPlane, kShadowReach)})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                Vector3 corner = eye + fwd * d + right * (sx * d * tanHalf * aspect) + up * (sy * d * tanHalf);
                Vector3 p = lightView.MultiplyPoint(corner);
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
    // In light space z grows away from the sun, so the caster margin is taken off the low side.
    // The extra 1 on the high side keeps the farthest corner off the box's end.
    return Matrix4::Ortho(lo.x, hi.x, lo.y, hi.y, lo.z - kShadowCasterMargin, hi.z + 1) * lightView;
}

// Colour is not cleared, since the sky covers the whole viewport. The list is not const because
// its see-through instances are sorted in place.
void WorldRenderer::Draw(RenderList& list, float aspect, RenderStats& stats) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    // Only the game's part of the framebuffer is cleared; bars around it stay as they are.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
    // glClear leaves depth untouched while depth writes are masked off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Reset before the camera check, so ViewProjection() returns null after a frame without a
    // camera rather than an older matrix.
    hasView_ = false;
    if (!list.camera) {
        DrawSky(list, nullptr, stats);
        return;
    }
    View view = MakeView(list, aspect);
    hasView_ = true;
    viewProjection_ = view.viewProjection;
    DrawSky(list, &view, stats);
    // Blending depends on draw order, and Upload copies the instances in list order, so the sort
    // has to come first.
    list.SortSeeThrough(view.eye);
    // All uploads precede the passes because the shadow pass and the opaque pass read the same
    // instance buffer.
    for (size_t i = 1; i < kPrimitiveCount; ++i) {
        Upload(meshes_[i], 0, list.meshes[i].opaque);
        Upload(meshes_[i], 1, list.meshes[i].seeThrough);
    }
    if (shadowsOn_) {
        DrawShadows(list, view, stats);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    // Opaque meshes go first so that their depth hides the see-through meshes and billboards
    // behind them.
    DrawMeshes(list, view, false, stats);
    DrawMeshes(list, view, true, stats);
    DrawBillboards(list, view, stats);
    glBindVertexArray(0);
}

void WorldRenderer::DrawSky(const RenderList& list, const View* view, RenderStats& stats) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    skyProgram_.Use();
    // Without a camera the sky is a plain gradient up the screen.
    const Matrix4 inverse = view ? view->viewProjection.Inverted()
                                 : Matrix4::View({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}).Inverted() *
                                       Matrix4::Perspective(90, 1, 0.1f, 10).Inverted();
    glUniformMatrix4fv(skyProgram_.Uniform("uInverseViewProjection"), 1, GL_FALSE, inverse.m);
    SetVector(skyProgram_.Uniform("uEye"), view ? view->eye : Vector3::Zero());
    const Color zenith = BackgroundOf(list);
    SetColor(skyProgram_.Uniform("uZenith"), zenith);
    SetColor(skyProgram_.Uniform("uHorizon"), Horizon(zenith));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

// Copies one instance list into buffer `which` (0 opaque, 1 see-through). An empty list leaves old
// data in the buffer, which does no harm because the passes skip empty batches.
void WorldRenderer::Upload(Mesh& mesh, int which, const std::vector<MeshInstance>& instances) {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances[which]);
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
    // The store grows by doubling and is otherwise rewritten in place: no allocation per frame.
    if (instances.size() > mesh.capacity[which]) {
        // Capacity counts instances, not bytes: 10 instances reserve 64, and a later 65 reserve
        // 130. It never shrinks.
        mesh.capacity[which] = std::max<std::size_t>(instances.size() * 2, 64);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.capacity[which] * sizeof(MeshInstance)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
}

// Fills the depth map as seen from the light and leaves its framebuffer and viewport bound; Draw
// restores them. See-through instances cast no shadow.
void WorldRenderer::DrawShadows(const RenderList& list, const View& view, RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces: thin shapes (doors, rings) must shadow from either side.
    glDisable(GL_CULL_FACE);
    shadowProgram_.Use();
    glUniformMatrix4fv(shadowProgram_.Uniform("uLightViewProjection"), 1, GL_FALSE, view.lightViewProjection.m);
    for (size_t i = 1; i < kPrimitiveCount; ++i) {
        // Only the first opaqueCasters entries are drawn, so instances that cast shadows must
        // stand at the front of the opaque list.
        const MeshBatch& batch = list.meshes[i];
        if (batch.opaqueCasters == 0) continue;
        glBindVertexArray(meshes_[i].vao[0]);
        glDrawElementsInstanced(GL_TRIANGLES, meshes_[i].indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(batch.opaqueCasters));
        ++stats.drawCalls;
    }
}

// One pass over the primitives, either opaque or see-through; Upload must have filled the buffers
// from the same list.
void WorldRenderer::DrawMeshes(const RenderList& list, const View& view, bool seeThrough, RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (seeThrough) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that blending over an opaque pixel keeps it opaque: source
        // alpha 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // See-through surfaces are tested against depth but do not write it, so they cannot hide
        // what is blended after them.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        // Content winds faces counter-clockwise seen from outside in its left-handed world,
        // which is clockwise on the screen.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
    }
    meshProgram_.Use();
    glUniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m);
    glUniformMatrix4fv(meshProgram_.Uniform("uLightViewProjection"), 1, GL_FALSE, view.lightViewProjection.m);
    SetVector(meshProgram_.Uniform("uToLight"), view.toLight);
    const Color sunColor = list.sun ? list.sun->color * list.sun->intensity : Color::White();
    SetColor(meshProgram_.Uniform("uLightColor"), sunColor * 0.8f);
    SetColor(meshProgram_.Uniform("uSkyAmbient"), Color{0.46f, 0.50f, 0.60f});
    SetColor(meshProgram_.Uniform("uGroundAmbient"), Color{0.30f, 0.27f, 0.22f});
    SetVector(meshProgram_.Uniform("uEye"), view.eye);
    SetColor(meshProgram_.Uniform("uFogColor"), Horizon(BackgroundOf(list)));
    // Fog starts 55 units from the eye and is complete at 130; at 92.5 it covers half the colour.
    glUniform2f(meshProgram_.Uniform("uFogRange"), 55.0f, 130.0f);
    // With shadows on, the sampling offset is three quarters of a texel in texture coordinates:
    // 0.75 / 1536, about 0.0005.
    glUniform1f(meshProgram_.Uniform("uShadowTexel"), shadowsOn_ ? 0.75f / kShadowSize : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glUniform1i(meshProgram_.Uniform("uShadowMap"), 0);
    for (size_t i = 1; i < kPrimitiveCount; ++i) {
        const auto& instances = seeThrough ? list.meshes[i].seeThrough : list.meshes[i].opaque;
        if (instances.empty()) continue;
        glBindVertexArray(meshes_[i].vao[seeThrough ? 1 : 0]);
        glDrawElementsInstanced(GL_TRIANGLES, meshes_[i].indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(instances.size()));
        ++stats.drawCalls;
        stats.meshInstances += instances.size();
    }
    // Depth writes go back on, or a later depth clear would have no effect.
    glDepthMask(GL_TRUE);
}

// Draws the particles in list order after the meshes, tested against depth without writing it. The
// camera's right and up axes span each quad, which turns it to face the view.
void WorldRenderer::DrawBillboards(const RenderList& list, const View& view, RenderStats& stats) {
    if (list.billboards.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    billboardProgram_.Use();
    glUniformMatrix4fv(billboardProgram_.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m);
    SetVector(billboardProgram_.Uniform("uCameraRight"), view.right);
    SetVector(billboardProgram_.Uniform("uCameraUp"), view.up);
    glBindVertexArray(billboardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardInstances_);
    // Respecifying the whole store each frame lets the driver hand out new memory instead of
    // waiting for draws that still read the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.billboards.size() * sizeof(BillboardInstance)),
                 list.billboards.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list.billboards.size()));
    ++stats.drawCalls;
    stats.billboards += list.billboards.size();
    glDepthMask(GL_TRUE);
}

}  // namespace bulwark
