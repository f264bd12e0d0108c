/*
 * Gathers the triangles, their kinds and the solids' outlines for a bake, appending to flat
 * arrays. A box or capsule adds its vertices, sends its faces through AddFacing, which settles the
 * winding, and then calls AddSolid with the index of its first vertex. AddSolid reads from there
 * to the end of the array, so no other shape's vertices may come in between. Single triangles make
 * no solid.
 */
#include "platform/navigation/NavBakeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Mathf.h"

namespace bulwark {

namespace {
constexpr int kCapsuleSegments = 12;    // around the axis
constexpr int kHemisphereRings = 3;     // from the equator to a pole, pole excluded

// The normal the baker sees for a triangle: it takes (b - a) x (c - a) as the face's up side.
Vector3 BakerNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 e0 = b - a, e1 = c - a;
    return {e0.y * e1.z - e0.z * e1.y, e0.z * e1.x - e0.x * e1.z, e0.x * e1.y - e0.y * e1.x};
}

// Positive when o, a, b turn counter-clockwise with x to the right and z up, and zero when they
// are in line.
float Cross2(const Vector3& o, const Vector3& a, const Vector3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// The convex hull of the points seen from above (x and z), counter-clockwise.
std::vector<Vector3> HullFromAbove(std::vector<Vector3> points) {
    // Both passes below rely on this order: one builds the hull's lower chain from left to right,
    // the other its upper chain back again.
    std::sort(points.begin(), points.end(),
              [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    if (points.size() < 3) return points;
    std::vector<Vector3> hull(points.size() * 2);
    size_t k = 0;
    // A corner stays only while the path turns left at it. Because the test is <= 0, repeated
    // points and points in line go too, so an unrotated box's eight corners leave four.
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Starts at the second-last point, as the last one already ends the first chain. The limit
    // lower keeps this pass from removing corners of that chain.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross2(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The way back ends on the starting point, which is already in the hull, so the last entry is
    // cut. Points all in one line leave two corners, which AddSolid turns away.
    hull.resize(k - 1);
    return hull;
}

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float len2 = ab.SqrMagnitude();
    // A sphere's two centres coincide, and the division below would then be by zero.
    if (len2 < 1e-12f) return a;
    float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}
}  // namespace

int NavBakeGeometry::AddVertex(const Vector3& v) {
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return static_cast<int>(vertices_.size() / 3) - 1;
}

void NavBakeGeometry::AddSolid(int first, Kind kind) {
    Solid solid;
    solid.kind = kind;
    solid.minY = std::numeric_limits<float>::infinity();
    solid.maxY = -solid.minY;
    std::vector<Vector3> points;
    for (int i = first; i < static_cast<int>(vertices_.size() / 3); ++i) {
        Vector3 v = VertexAt(i);
        solid.minY = std::min(solid.minY, v.y);
        solid.maxY = std::max(solid.maxY, v.y);
        points.push_back(v);
    }
    std::vector<Vector3> hull = HullFromAbove(std::move(points));
    if (hull.size() < 3) return;  // seen edge-on from above: it covers no ground
    for (const Vector3& p : hull) solid.outline.insert(solid.outline.end(), {p.x, 0.0f, p.z});
    solids_.push_back(std::move(solid));
}

void NavBakeGeometry::AddFacing(int a, int b, int c, const Vector3& outward, Kind kind) {
    // Swapping two corners reverses the normal and leaves the triangle where it is.
    if (Vector3::Dot(BakerNormal(VertexAt(a), VertexAt(b), VertexAt(c)), outward) < 0) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
    kinds_.push_back(kind);
}

void NavBakeGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, Kind kind) {
    int ia = AddVertex(a), ib = AddVertex(b), ic = AddVertex(c);
    // Ground is walkable from above: wind it upwards whichever way it was given.
    Vector3 n = BakerNormal(a, b, c);
    AddFacing(ia, ib, ic, n.y >= 0 ? Vector3::Up() : Vector3::Down(), kind);
}

void NavBakeGeometry::AddBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                             Kind kind) {
    const Vector3 axes[3] = {rotation * Vector3::Right(), rotation * Vector3::Up(), rotation * Vector3::Forward()};
    AddBox(center, axes, halfExtents, kind);
}

void NavBakeGeometry::AddBox(const Vector3& center, const Vector3 axes[3], const Vector3& halfExtents, Kind kind) {
    int first = static_cast<int>(vertices_.size() / 3);
    // Bits 0, 1 and 2 of i pick the side along axes 0, 1 and 2: corner 5 (binary 101) is +, -, +.
    // The faces below find their corners by the same bits, so this order must stay.
    for (int i = 0; i < 8; ++i) {
        Vector3 offset = axes[0] * ((i & 1) ? halfExtents.x : -halfExtents.x) +
                         axes[1] * ((i & 2) ? halfExtents.y : -halfExtents.y) +
                         axes[2] * ((i & 4) ? halfExtents.z : -halfExtents.z);
        AddVertex(center + offset);
    }
    // Each face: the axis bit that is fixed, and its value.
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            int bit = 1 << axis, u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
            int base = side ? bit : 0;
            // The corners go round the face's edge, so the diagonal from q[0] to q[2] splits it
            // into two triangles. For axis 0, side 1, the bits are 1, 2 and 4, giving corners 1,
            // 3, 7 and 5.
            int q[4] = {first + base, first + base + u, first + base + u + v, first + base + v};
            Vector3 mid = (VertexAt(q[0]) + VertexAt(q[2])) * 0.5f;
            Vector3 outward = mid - center;
            AddFacing(q[0], q[1], q[2], outward, kind);
            AddFacing(q[0], q[2], q[3], outward, kind);
        }
    }
    AddSolid(first, kind);
}

void NavBakeGeometry::AddCapsule(const Vector3& a, const Vector3& b, float radius, Kind kind) {
    Vector3 axis = (b - a).Normalized();
    // A sphere has no direction between its centres, so any axis will do.
    if (axis == Vector3::Zero()) axis = Vector3::Up();
    // Crossing with up gives next to nothing when the axis is itself nearly vertical, so right
    // takes over there.
    Vector3 side = Vector3::Cross(axis, std::fabs(axis.y) < 0.9f ? Vector3::Up() : Vector3::Right()).Normalized();
    Vector3 side2 = Vector3::Cross(axis, side);
    // Flat facets would cut inside the round surface: push them out to enclose it.
    const float r = radius / (std::cos(Mathf::PI / kCapsuleSegments) * std::cos(Mathf::PI / (4 * kHemisphereRings)));

    const int first = static_cast<int>(vertices_.size() / 3);
    // Half a segment and half a ring step are both 15 degrees, so r is radius / 0.966 / 0.966,
    // about 1.07 times the radius. The poles use it as well.
    int bottomPole = AddVertex(a - axis * r);
    std::vector<int> rows;  // first vertex of each ring, bottom to top
    for (int end = 0; end < 2; ++end) {
        const Vector3& c = end ? b : a;
        for (int k = 0; k < kHemisphereRings; ++k) {
            // The lower end counts down to its equator and the upper end counts up from its own,
            // so the six rings lie at -60, -30, 0, 0, 30 and 60 degrees. The capsule's straight
            // wall is the band between the two at 0.
            int ring = end ? k : kHemisphereRings - 1 - k;  // 0 = equator
            float lat = (end ? 1.0f : -1.0f) * ring * (Mathf::PI * 0.5f / kHemisphereRings);
            rows.push_back(static_cast<int>(vertices_.size() / 3));
            for (int s = 0; s < kCapsuleSegments; ++s) {
                float lon = s * 2.0f * Mathf::PI / kCapsuleSegments;
                Vector3 dir = (side * std::cos(lon) + side2 * std::sin(lon)) * std::cos(lat) + axis * std::sin(lat);
                AddVertex(c + dir * r);
            }
        }
    }
    int topPole = AddVertex(b + axis * r);

    auto outward = [&](int i0, int i1, int i2) {
        Vector3 mid = (VertexAt(i0) + VertexAt(i1) + VertexAt(i2)) / 3.0f;
        // Measuring from the nearest point of the axis segment gives the outward direction on the
        // round ends and the straight wall alike.
        return mid - ClosestOnSegment(mid, a, b);
    };
    // The remainder closes the ring: after segment 11, s + 1 is 12 and comes back to 0.
    auto at = [&](int row, int s) { return rows[row] + (s % kCapsuleSegments); };
    for (int s = 0; s < kCapsuleSegments; ++s) {
        int p = at(0, s), q = at(0, s + 1);
        AddFacing(bottomPole, p, q, outward(bottomPole, p, q), kind);
        int last = static_cast<int>(rows.size()) - 1;
        p = at(last, s), q = at(last, s + 1);
        AddFacing(topPole, p, q, outward(topPole, p, q), kind);
    }
    // Joins each ring to the next with two triangles per segment. For a sphere the two equator
    // rings coincide, and the band between them has no area.
    for (size_t row = 0; row + 1 < rows.size(); ++row) {
        for (int s = 0; s < kCapsuleSegments; ++s) {
            int p0 = at(static_cast<int>(row), s), p1 = at(static_cast<int>(row), s + 1);
            int q0 = at(static_cast<int>(row) + 1, s), q1 = at(static_cast<int>(row) + 1, s + 1);
            AddFacing(p0, p1, q1, outward(p0, p1, q1), kind);
            AddFacing(p0, q1, q0, outward(p0, q1, q0), kind);
        }
    }
    AddSolid(first, kind);
}

bool NavBakeGeometry::HasGround() const {
    return std::find(kinds_.begin(), kinds_.end(), Kind::Ground) != kinds_.end();
}

void NavBakeGeometry::Bounds(Vector3& min, Vector3& max) const {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Starting inside out lets the first vertex set both ends. Without vertices min stays above
    // max, which callers must expect.
    min = {inf, inf, inf};
    max = {-inf, -inf, -inf};
    for (size_t i = 0; i + 2 < vertices_.size(); i += 3) {
        Vector3 v{vertices_[i], vertices_[i + 1], vertices_[i + 2]};
        min = Vector3::Min(min, v);
        max = Vector3::Max(max, v);
    }
}

}  // namespace bulwark
