/*
 * Turns canvases into one list of triangles. Walk goes through a canvas's hierarchy, parents
 * before children, and hands images and texts to the Add methods, which work out corners and pass
 * them to Vertex. Vertex writes them as they are, or through world_ while a world-space canvas is
 * being added. What is added later is drawn over what came before, so the order of calls is the
 * order of layers.
 */
#include "platform/render/UiBatch.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bulwark {

namespace {

constexpr float kPi = 3.14159265f;
// A half size so large that the fragment shader finds every point with offset 0 deep inside: the
// distance is about -1e6, which clamps to full coverage.
constexpr float kNoShape[4] = {1e6f, 1e6f, 0, 0};

// The loop runs one step past the end to emit the last piece: "a\n" gives "a" and an empty line,
// and an empty string gives one empty line. The views point into the argument, which must outlive
// them.
std::vector<std::string_view> Lines(std::string_view s) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == '\n') {
            lines.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return lines;
}

// 0 left / bottom, 0.5 centre, 1 right / top.
float HorizontalShare(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return 0;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return 1;
        default: return 0.5f;
    }
}
float VerticalShare(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return 1;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return 0;
        default: return 0.5f;
    }
}

}  // namespace

void UiBatch::AddCanvas(const Canvas& canvas) { Walk(canvas.GetGameObject()); }

void UiBatch::AddWorldCanvas(const Canvas& canvas, const Matrix4& world) {
    // Vertex reads this pointer, so it is set just for the walk; left in place, it would send
    // later screen canvases through the world matrix and dangle once the caller's matrix is gone.
    world_ = &world;
    Walk(canvas.GetGameObject());
    world_ = nullptr;
}

void UiBatch::Walk(const GameObject& obj) {
    if (!obj.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < obj.ComponentCount(); ++i) {
        const Component& c = obj.ComponentAt(i);
        if (!c.IsActiveAndEnabled()) continue;
        // Unlike a typeid test, the cast also accepts derived classes. Components that are neither
        // images nor texts add nothing, but the children are still walked.
        if (const auto* image = dynamic_cast<const Image*>(&c)) {
            AddImage(*image, image->ScreenRect());
        } else if (const auto* text = dynamic_cast<const Text*>(&c)) {
            AddText(*text, RectTransform::GeometryOf(obj));
        }
    }
    for (std::size_t i = 0; i < obj.ChildCount(); ++i) Walk(obj.Child(i));
}

void UiBatch::Vertex(float x, float y, float u, float v, const Color& c, const float shape[4]) {
    if (world_) {
        const Vector3 p = world_->MultiplyPoint({x, y, 0});
        // Glyphs keep their atlas coordinates in the world. Shapes lose their offsets and sizes,
        // because the shader softens edges over one unit of offset, which is a pixel on the screen
        // but not here.
        const bool glyph = shape[3] > 0.5f;
        vertices_.push_back({p.x, p.y, p.z, glyph ? u : 0, glyph ? v : 0, {c.r, c.g, c.b, c.a},
                             {glyph ? 0 : kNoShape[0], glyph ? 0 : kNoShape[1], 0, shape[3]}});
        return;
    }
    vertices_.push_back({x, y, 0, u, v, {c.r, c.g, c.b, c.a}, {shape[0], shape[1], shape[2], shape[3]}});
}

void UiBatch::AddRect(const Rect& r, const Color& color, float radius) {
    if (r.width <= 0 || r.height <= 0 || color.a <= 0) return;
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // The radius can't exceed half the shorter side: a 100 x 40 rectangle with radius 30 gets
    // min(30, 50, 20) = 20, which makes its short ends round.
    const float shape[4] = {hw, hh, std::min({radius, hw, hh}), 0};
    const float x0 = r.XMin(), y0 = r.YMin(), x1 = r.XMax(), y1 = r.YMax();
    // The offsets run from minus to plus the half size, so interpolation gives each fragment its
    // distance from the centre, which the rounding needs.
    Vertex(x0, y0, -hw, -hh, color, shape);
    Vertex(x1, y0, hw, -hh, color, shape);
    Vertex(x1, y1, hw, hh, color, shape);
    Vertex(x0, y0, -hw, -hh, color, shape);
    Vertex(x1, y1, hw, hh, color, shape);
    Vertex(x0, y1, -hw, hh, color, shape);
    ++quads_;
}

void UiBatch::AddImage(const Image& image, const Rect& r) {
    // Sprites are not read from files: a named sprite is drawn as a rounded panel of its colour.
    const float radius = image.sprite.empty() ? 0 : std::min(r.width, r.height) * 0.22f;
    if (image.imageType != ImageType::Filled) return AddRect(r, image.color, radius);
    // A 200-wide horizontal bar at fill 0.25 becomes 50 wide, starting at the left edge, or at
    // XMax - 50 when fillOrigin is 1. At fill 0 the part has no width and AddRect drops it.
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    Rect part = r;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            part.width = r.width * fill;
            if (image.fillOrigin == 1) part.x = r.XMax() - part.width;
            return AddRect(part, image.color, std::min(radius, part.width * 0.5f));
        case FillMethod::Vertical:
            part.height = r.height * fill;
            if (image.fillOrigin == 1) part.y = r.YMax() - part.height;
            return AddRect(part, image.color, std::min(radius, part.height * 0.5f));
        default:
            return AddRadial(image, r);
    }
}

// A pie of the image's rectangle: from the origin side (bottom, right, top, left) around the
// centre, clockwise or not, over fillAmount of the method's full sweep.
void UiBatch::AddRadial(const Image& image, const Rect& r) {
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0 || image.color.a <= 0) return;
    const float sweep = image.fillMethod == FillMethod::Radial90 ? kPi / 2
                        : image.fillMethod == FillMethod::Radial180 ? kPi : 2 * kPi;
    // Angles count from the right with y up: origin 0 starts at -90 degrees, the bottom, and
    // origin 2 at -90 + 180 = 90, the top.
    const float start = -kPi / 2 + (image.fillOrigin % 4) * kPi / 2;
    const float direction = image.fillClockwise ? 1.0f : -1.0f;
    const Vector2 c = r.Center();
    // A full circle takes 48 slices and smaller pies a proportional share. A tenth of a Radial90
    // works out at 1.2, cut to 1 and raised to the minimum of 2.
    const int steps = std::max(2, static_cast<int>(48 * fill * sweep / (2 * kPi)));
    auto point = [&](float angle) {
        // Clockwise on the screen is a falling angle with y up, hence the sign; the point is
        // pushed out to the rectangle's edge.
        float a = start - direction * angle;
        float dx = std::cos(a), dy = std::sin(a);
        // The nearer of the vertical and horizontal edges along the ray wins. In a 100 x 40
        // rectangle at 45 degrees the candidates are 70.7 and 28.3, so the point lies 20 right and
        // 20 up. The 1e9 stands in for an edge the ray runs parallel to and avoids dividing by
        // nearly zero.
        float k = std::min(std::fabs(dx) > 1e-6f ? r.width * 0.5f / std::fabs(dx) : 1e9f,
                           std::fabs(dy) > 1e-6f ? r.height * 0.5f / std::fabs(dy) : 1e9f);
        return Vector2{c.x + dx * k, c.y + dy * k};
    };
    Vector2 previous = point(0);
    for (int i = 1; i <= steps; ++i) {
        Vector2 next = point(sweep * fill * i / steps);
        Vertex(c.x, c.y, 0, 0, image.color, kNoShape);
        Vertex(previous.x, previous.y, 0, 0, image.color, kNoShape);
        Vertex(next.x, next.y, 0, 0, image.color, kNoShape);
        previous = next;
    }
    // The whole pie counts as one quad, however many triangles it took.
    ++quads_;
}

void UiBatch::AddGlyph(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& c,
                       float slant) {
    // The fourth value makes the shader sample the font atlas; it ignores the other three for
    // glyphs.
    const float glyph[4] = {0, 0, 0, 1};
    // y0 is the glyph's bottom; an italic run shifts the top to the right.
    Vertex(x0, y0, u0, v1, c, glyph);
    Vertex(x1, y0, u1, v1, c, glyph);
    Vertex(x1 + slant, y1, u1, v0, c, glyph);
    Vertex(x0, y0, u0, v1, c, glyph);
    Vertex(x1 + slant, y1, u1, v0, c, glyph);
    Vertex(x0 + slant, y1, u0, v0, c, glyph);
    ++quads_;
}

void UiBatch::AddText(const Text& text, const RectGeometry& geometry) {
    const Rect r = geometry.ScreenRect();
    // Converts atlas pixels to output units: font size 32 under a geometry scale of 2, with an
    // atlas of pixel height 64, gives 1. The absolute value keeps mirrored text from getting a
    // negative size.
    const float scale = text.fontSize * std::fabs(geometry.scale.y) / font_.PixelHeight();
    if (scale <= 0 || text.text.empty()) return;
    const std::vector<TextRun> runs = text.richText ? text.Runs() : std::vector<TextRun>{{text.text, text.color}};
    // Lines of runs: a run with a line break continues on the next line.
    std::vector<std::vector<TextRun>> lines(1);
    // A run "x\ny" followed by "z" makes the lines "x" and "yz". An empty piece adds no run but
    // its line stays, so blank lines keep their height.
    for (const TextRun& run : runs) {
        std::vector<std::string_view> parts = Lines(run.text);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) lines.emplace_back();
            if (!parts[i].empty()) lines.back().push_back({std::string(parts[i]), run.color, run.bold, run.italic});
        }
    }
    const float lineHeight = font_.LineHeight() * scale;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const float vShare = VerticalShare(text.alignment), hShare = HorizontalShare(text.alignment);
    // This is the upper edge of the first line, y pointing up. A block 80 high centred in a
    // rectangle 200 high starts at YMin + 120 * 0.5 + 80 = YMin + 140; a block taller than the
    // rectangle spills out by its alignment.
    float top = r.YMin() + (r.height - blockHeight) * vShare + blockHeight;
    for (const auto& line : lines) {
        float width = 0;
        for (const TextRun& run : line) width += font_.Measure(run.text) * scale;
        float pen = r.XMin() + (r.width - width) * hShare;
        const float baseline = top - font_.Ascent() * scale;
        for (const TextRun& run : line) {
            // The loop has no step of its own: NextCodepoint moves i past the bytes it has read.
            for (std::size_t i = 0; i < run.text.size();) {
                const Glyph& g = font_.GlyphFor(FontAtlas::NextCodepoint(run.text, i));
                const float x0 = pen + g.x0 * scale, x1 = pen + g.x1 * scale;
                // Glyph offsets grow downwards from the baseline while y here grows upwards, hence
                // the subtraction.
                const float yTop = baseline - g.y0 * scale, yBottom = baseline - g.y1 * scale;
                const float slant = run.italic ? (yTop - yBottom) * 0.2f : 0;
                // A glyph without width, such as a blank, draws nothing but still moves the pen.
                if (g.x1 > g.x0) {
                    AddGlyph(x0, yBottom, x1, yTop, g.u0, g.v0, g.u1, g.v1, run.color, slant);
                    // Bold: the same glyph again a little to the right.
                    if (run.bold) {
                        // The shift is 4% of the text size but at least 1: at scale 1 and pixel
                        // height 64 it is 2.56. The advance stays the same, so bold text is
                        // measured like regular text.
                        float dx = std::max(1.0f, scale * font_.PixelHeight() * 0.04f);
                        AddGlyph(x0 + dx, yBottom, x1 + dx, yTop, g.u0, g.v0, g.u1, g.v1, run.color, slant);
                    }
                }
                pen += g.advance * scale;
            }
        }
        top -= lineHeight;
    }
}

}  // namespace bulwark
