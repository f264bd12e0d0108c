#pragma once

#include <string>

#include "platform/render/FontAtlas.h"
#include "platform/render/Gl.h"
#include "platform/render/GlProgram.h"
#include "platform/render/RenderStats.h"
#include "platform/render/UiBatch.h"

namespace bulwark {

// Draws a UiBatch over the frame in one draw call: shapes with rounded corners and glyphs from
// the font atlas. Needs a current GL context.
class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(const std::filesystem::path& fontFile, std::string& error);
    const FontAtlas& Font() const { return font_; }
    // Into the bound framebuffer over a screen of width x height pixels.
    void Draw(const UiBatch& batch, int width, int height, RenderStats& stats);
    // World-space canvases, seen through `viewProjection`, behind what stands in front of them.
    void DrawInWorld(const UiBatch& batch, const Matrix4& viewProjection, RenderStats& stats);

private:
    void Submit(const UiBatch& batch, const Matrix4& transform, RenderStats& stats);

    FontAtlas font_;
    GlProgram program_;
    GLuint vao_ = 0, vertices_ = 0, fontTexture_ = 0;
};

}  // namespace bulwark
