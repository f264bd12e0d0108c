/*
 * Uploads a UiBatch and draws it with a single program that handles both shapes and glyphs. Init
 * loads the font, builds the shaders and records the vertex layout in a vertex array; it has to
 * succeed before any drawing. Draw and DrawInWorld differ just in depth state and transform, and
 * both end in Submit, which sets blending, refills the shared vertex buffer and issues the call.
 */
#include "platform/render/UiRenderer.h"

#include <cstddef>

namespace bulwark {

namespace {

// The height the font is loaded at; larger text is this bitmap stretched by linear filtering.
constexpr float kFontPixels = 64.0f;

// The locations must match the attribute numbers set in Init, where 3 is the uv.
const char* const kUiVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aShape;
layout(location = 3) in vec2 aUv;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// With half size 50 x 20 and radius 10, the middle of the right edge has q = (10, -10) and d = 0,
// so coverage is 0.5. The outer corner has q = (10, 10) and d = 14.1 - 10 = 4.1, so it is cut
// away.
const char* const kUiFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    float a;
    if (vShape.w > 0.5) {
        a = texture(uFont, vUv).r;
    } else {
        // Distance to the rounded rectangle's edge, antialiased over one pixel.
        vec2 q = abs(vUv) - vShape.xy + vShape.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        a = clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace

// The context must still be current here. After a failed Init some names may be 0, which GL
// ignores when deleting.
UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &fontTexture_);
}

bool UiRenderer::Init(const std::filesystem::path& fontFile, std::string& error) {
    if (!font_.Load(fontFile, kFontPixels, error)) return false;
    if (!program_.Build("ui", kUiVertexShader, kUiFragmentShader, error)) return false;
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // Atlas rows are packed one byte per pixel; the default alignment of 4 would skew a bitmap
    // whose width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.Width(), font_.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_.Bitmap().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer bound at this moment, so vertices_ must be bound
    // before the pointers are set.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, shape)));
    glBindVertexArray(0);
    if (glGetError() != GL_NO_ERROR) {
        error = "the UI's buffers could not be made";
        return false;
    }
    return true;
}

void UiRenderer::Draw(const UiBatch& batch, int width, int height, RenderStats& stats) {
    glDisable(GL_DEPTH_TEST);
    // Pixels, origin bottom-left, to the viewport.
    const Matrix4 pixels = Matrix4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    Submit(batch, pixels, stats);
}

void UiRenderer::DrawInWorld(const UiBatch& batch, const Matrix4& viewProjection, RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Panels are tested against the world's depth but write none, so overlapping panels layer by
    // drawing order. Writing is turned back on afterwards because a depth clear obeys this mask
    // too.
    glDepthMask(GL_FALSE);
    Submit(batch, viewProjection, stats);
    glDepthMask(GL_TRUE);
}

void UiRenderer::Submit(const UiBatch& batch, const Matrix4& transform, RenderStats& stats) {
    const auto& vertices = batch.Vertices();
    stats.uiQuads += batch.QuadCount();
    if (vertices.empty()) return;
    // Pies wind one way or the other depending on fillClockwise, and world panels can be seen from
    // behind, so culling would lose triangles.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uTransform"), 1, GL_FALSE, transform.m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glUniform1i(program_.Uniform("uFont"), 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // Replaces the whole store, so a second batch in the same frame doesn't disturb the vertices
    // of the first draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats.drawCalls;
    glBindVertexArray(0);
}

}  // namespace bulwark
