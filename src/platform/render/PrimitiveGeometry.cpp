/*
 * Builds the vertices and triangles of the built-in shapes in code. Boxes and planes are made of
 * quads, while round shapes describe a half outline from bottom to top that Lathe sweeps about y,
 * with Disc closing the flat ends. Triangles a, b, c are wound so that (b - a) x (c - a) points
 * outward, and the order of corners in the helpers keeps to that.
 */
#include "platform/render/PrimitiveGeometry.h"

#include <cmath>

#include "platform/core/Vector3.h"

namespace bulwark {

namespace {

constexpr float kPi = 3.14159265f;
// Few enough corners that a software renderer's vertex work stays small, enough to look round
// at phone size.
constexpr int kSegments = 12;

class Builder {
public:
    explicit Builder(MeshGeometry& g) : g_(g) {}
    std::uint16_t Vertex(Vector3 p, Vector3 n) {
        n = n.Normalized();
        g_.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
        // Indices are 16-bit, which limits a shape to 65536 vertices; the largest here, the
        // capsule, has 10 rows of 13 = 130.
        return static_cast<std::uint16_t>(g_.vertices.size() - 1);
    }
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) { g_.indices.insert(g_.indices.end(), {a, b, c}); }
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

private:
    MeshGeometry& g_;
};

Vector3 Ring(float angle, float radius, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }

void Box(Builder& b) {
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Faces do not share corners, since each needs its own normal for a hard edge; that makes 24
    // vertices.
    for (const Vector3& n : normals) {
        // Two axes across the face such that u x v = n.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
        Vector3 v = Vector3::Cross(n, u);
        u = Vector3::Cross(v, n);
        Vector3 c = n * 0.5f;
        // For n = (1, 0, 0), u is (0, 1, 0) and v is (0, 0, 1), so this corner is (0.5, -0.5,
        // -0.5).
        auto i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n);
        auto i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n);
        auto i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n);
        auto i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n);
        b.Quad(i0, i1, i2, i3);
    }
}

// Rings of (radius, y) swept around y, with normals from the profile's slopes; rows[0] is the bottom.
void Lathe(Builder& b, const std::vector<std::pair<Vector3, Vector3>>& profile) {
    // profile: (x = radius, y = height) point and its (x = radial, y = up) normal.
    std::vector<std::uint16_t> first;
    for (size_t r = 0; r < profile.size(); ++r) {
        std::vector<std::uint16_t> row;
        for (int s = 0; s <= kSegments; ++s) {
            // The angle runs backwards so that quads joining a lower row to a higher one face
            // outward. Step 12 repeats the position of step 0, giving 13 vertices a row.
            float a = -2 * kPi * s / kSegments;
            Vector3 p = Ring(a, profile[r].first.x, profile[r].first.y);
            Vector3 n = Ring(a, profile[r].second.x, profile[r].second.y);
            row.push_back(b.Vertex(p, n));
        }
        // The first row has none below it to join. Where a row has radius 0, as at a pole, one
        // triangle of each quad has no area.
        if (!first.empty())
            for (int s = 0; s < kSegments; ++s) b.Quad(first[s], first[s + 1], row[s + 1], row[s]);
        first = row;
    }
}

void Disc(Builder& b, float y, float radius, bool up) {
    Vector3 n{0, up ? 1.0f : -1.0f, 0};
    // Separate vertices with a vertical normal keep the edge between cap and side sharp.
    auto centre = b.Vertex({0, y, 0}, n);
    std::vector<std::uint16_t> rim;
    for (int s = 0; s <= kSegments; ++s) rim.push_back(b.Vertex(Ring(-2 * kPi * s / kSegments, radius, y), n));
    for (int s = 0; s < kSegments; ++s) {
        if (up)
            b.Triangle(centre, rim[s], rim[s + 1]);
        else
            b.Triangle(centre, rim[s + 1], rim[s]);
    }
}

void SphereProfile(std::vector<std::pair<Vector3, Vector3>>& profile, float centreY, float fromDeg, float toDeg, int steps) {
    for (int i = 0; i <= steps; ++i) {
        // From -90 to 90 in 8 steps is 22.5 degrees a step; step 4 is the equator, at radius 0.5
        // and height centreY.
        float lat = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180;
        Vector3 n{std::cos(lat), std::sin(lat), 0};
        profile.push_back({{0.5f * n.x, centreY + 0.5f * n.y, 0}, n});
    }
}

}  // namespace

MeshGeometry BuildPrimitive(PrimitiveMesh mesh) {
    MeshGeometry g;
    Builder b(g);
    std::vector<std::pair<Vector3, Vector3>> profile;
    switch (mesh) {
        case PrimitiveMesh::None:
            break;
        case PrimitiveMesh::Box:
            Box(b);
            break;
        case PrimitiveMesh::Sphere:
            SphereProfile(profile, 0, -90, 90, 8);
            Lathe(b, profile);
            break;
        case PrimitiveMesh::Capsule:
            // The half spheres' equators lie at -0.5 and 0.5, and Lathe joins them into the
            // straight side; the whole runs from -1 to 1.
            SphereProfile(profile, -0.5f, -90, 0, 4);
            SphereProfile(profile, 0.5f, 0, 90, 4);
            Lathe(b, profile);
            break;
        case PrimitiveMesh::Cylinder:
            Lathe(b, {{{0.5f, -1, 0}, {1, 0, 0}}, {{0.5f, 1, 0}, {1, 0, 0}}});
            Disc(b, 1, 0.5f, true);
            Disc(b, -1, 0.5f, false);
            break;
        case PrimitiveMesh::Cone: {
            // The side's normal leans up by the slope: radius 0.5 over height 2.
            Vector3 n = Vector3{2, 0.5f, 0}.Normalized();
            // The side runs along (-0.5, 2), at right angles to (2, 0.5): -1 + 1 = 0. The tip is a
            // ring of radius 0, so its vertices keep separate normals around the cone.
            Lathe(b, {{{0.5f, -1, 0}, n}, {{0.0f, 1, 0}, n}});
            Disc(b, -1, 0.5f, false);
            break;
        }
        case PrimitiveMesh::Plane: {
            Vector3 up{0, 1, 0};
            auto i0 = b.Vertex({-5, 0, -5}, up);
            auto i1 = b.Vertex({5, 0, -5}, up);
            auto i2 = b.Vertex({5, 0, 5}, up);
            auto i3 = b.Vertex({-5, 0, 5}, up);
            // This order makes the face point up; i0, i1, i2, i3 would face down.
            b.Quad(i0, i3, i2, i1);
            break;
        }
    }
    return g;
}

}  // namespace bulwark
