#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Matrix4.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectGeometry.h"

namespace bulwark {

class Canvas;
class FontAtlas;
class GameObject;
class Image;
class Text;

// One corner of a UI triangle. For shapes, `uv` is the point's offset from the shape's centre
// in pixels and `shape` holds its half size and corner radius; for glyphs, `uv` is the atlas
// coordinate and shape.w is 1.
struct UiVertex {
    float x, y, z;
    float u, v;
    float color[4];
    float shape[4];
};

// The triangles of every canvas of a frame, in drawing order (hierarchy order within a canvas,
// canvases by sorting order), in screen pixels with the origin bottom-left; or, for canvases in
// the world, in world units (shapes there get hard edges: their units are not pixels).
class UiBatch {
public:
    explicit UiBatch(const FontAtlas& font) : font_(font) {}

    void Clear() { vertices_.clear(); quads_ = 0; }
    void AddCanvas(const Canvas& canvas);
    // A world-space canvas, its units taken to the world by `world`.
    void AddWorldCanvas(const Canvas& canvas, const Matrix4& world);
    // A rectangle, its corners rounded by `radius` pixels.
    void AddRect(const Rect& r, const Color& color, float radius = 0);
    void AddImage(const Image& image, const Rect& r);
    void AddText(const Text& text, const RectGeometry& geometry);

    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    std::size_t QuadCount() const { return quads_; }

private:
    void Walk(const GameObject& obj);
    void AddRadial(const Image& image, const Rect& r);
    void AddGlyph(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& c,
                  float slant);
    void Vertex(float x, float y, float u, float v, const Color& c, const float shape[4]);

    const FontAtlas& font_;
    const Matrix4* world_ = nullptr;  // while a world-space canvas is added
    std::vector<UiVertex> vertices_;
    std::size_t quads_ = 0;
};

}  // namespace bulwark
