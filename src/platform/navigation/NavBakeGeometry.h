#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace bulwark {

// The triangles a navmesh is baked from. Ground triangles are walkable where they are flat
// enough; obstacle triangles never are, and block the ground they stand on.
class NavBakeGeometry {
public:
    enum class Kind : std::uint8_t { Ground, Obstacle };

    // A box or capsule seen from above: its convex outline (x, y, z per corner; y unused) and
    // its height range. The baker sees only surfaces, so it keeps the inside of each solid free
    // of walkable ground (a tall building is not hollow); a ground solid's top stays walkable.
    struct Solid {
        std::vector<float> outline;
        float minY = 0;
        float maxY = 0;
        Kind kind = Kind::Ground;
    };

    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, Kind kind);
    // An oriented box along three unit axes (faces facing outwards whatever the orientation).
    void AddBox(const Vector3& center, const Vector3 axes[3], const Vector3& halfExtents, Kind kind);
    void AddBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation, Kind kind);
    // A capsule between two end centres; a sphere when they coincide. The faceted surface
    // encloses the round one.
    void AddCapsule(const Vector3& a, const Vector3& b, float radius, Kind kind);
    void AddSphere(const Vector3& center, float radius, Kind kind) { AddCapsule(center, center, radius, kind); }

    const std::vector<Solid>& Solids() const { return solids_; }
    bool Empty() const { return kinds_.empty(); }
    size_t TriangleCount() const { return kinds_.size(); }
    bool HasGround() const;
    // x, y, z per vertex; three vertex indices per triangle; one kind per triangle.
    const std::vector<float>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    const std::vector<Kind>& Kinds() const { return kinds_; }
    void Bounds(Vector3& min, Vector3& max) const;

private:
    int AddVertex(const Vector3& v);
    // Adds a triangle wound so that its normal points along `outward`.
    void AddFacing(int a, int b, int c, const Vector3& outward, Kind kind);
    Vector3 VertexAt(int i) const { return {vertices_[i * 3], vertices_[i * 3 + 1], vertices_[i * 3 + 2]}; }
    // The solid made of the vertices from `first` to the last one added.
    void AddSolid(int first, Kind kind);

    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<Kind> kinds_;
    std::vector<Solid> solids_;
};

}  // namespace bulwark
