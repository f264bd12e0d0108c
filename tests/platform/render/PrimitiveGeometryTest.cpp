#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Vector3.h"
#include "platform/render/PrimitiveGeometry.h"

namespace bulwark {
namespace {

Vector3 P(const MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
Vector3 N(const MeshVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

struct Shape {
    PrimitiveMesh mesh;
    Vector3 low, high;  // the documented bounds
};

// The shapes at the sizes content is authored against, every triangle wound so that it faces
// out (the renderer culls the other side) and lit from the side it faces.
TEST(PrimitiveGeometry, ShapesHaveTheirSizesAndFaceOutwards) {
    const Shape shapes[] = {
        {PrimitiveMesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveMesh::Cone, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveMesh::Plane, {-5, 0, -5}, {5, 0, 5}},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(static_cast<int>(s.mesh));
        MeshGeometry g = BuildPrimitive(s.mesh);
        ASSERT_FALSE(g.indices.empty());
        ASSERT_EQ(g.indices.size() % 3, 0u);
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const MeshVertex& v : g.vertices) {
            lo = {std::min(lo.x, v.position[0]), std::min(lo.y, v.position[1]), std::min(lo.z, v.position[2])};
            hi = {std::max(hi.x, v.position[0]), std::max(hi.y, v.position[1]), std::max(hi.z, v.position[2])};
        }
        EXPECT_NEAR(lo.x, s.low.x, 1e-4f);
        EXPECT_NEAR(lo.y, s.low.y, 1e-4f);
        EXPECT_NEAR(lo.z, s.low.z, 1e-4f);
        EXPECT_NEAR(hi.x, s.high.x, 1e-4f);
        EXPECT_NEAR(hi.y, s.high.y, 1e-4f);
        EXPECT_NEAR(hi.z, s.high.z, 1e-4f);
        for (size_t i = 0; i < g.indices.size(); i += 3) {
            const MeshVertex &a = g.vertices[g.indices[i]], &b = g.vertices[g.indices[i + 1]], &c = g.vertices[g.indices[i + 2]];
            const Vector3 face = Vector3::Cross(P(b) - P(a), P(c) - P(a));
            if (face.SqrMagnitude() < 1e-12f) continue;  // the cone's tip and the poles' slivers
            const Vector3 centre = (P(a) + P(b) + P(c)) / 3;
            // Every shape is convex about its middle (the plane faces up).
            const Vector3 out = s.mesh == PrimitiveMesh::Plane ? Vector3::Up() : centre;
            EXPECT_GT(Vector3::Dot(face, out), 0) << "triangle " << i / 3 << " faces inwards";
            EXPECT_GT(Vector3::Dot(N(a) + N(b) + N(c), face), 0) << "triangle " << i / 3 << " is lit from behind";
        }
    }
}

}  // namespace
}  // namespace bulwark
