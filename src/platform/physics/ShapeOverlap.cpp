/*
 * Tests pairs of world shapes for overlap and points for containment, mostly by comparing squared
 * distances with squared radii. A sphere is treated as a point and a capsule as a segment, each
 * widened by its radius; distances to a box are taken in the box's own frame, and two boxes go
 * through a separating-axis test. ShapesOverlap picks the routine from the two kinds.
 */
#include "platform/physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>

namespace bulwark {

namespace {

using Kind = WorldShape::Kind;

float Get(const Vector3& v, int i) { return (&v.x)[i]; }

// The axes must be of unit length and perpendicular, or distances measured in this frame would not
// match those in the world.
Vector3 ToBoxLocal(const Vector3& p, const WorldShape& box) {
    const Vector3 d = p - box.center;
    return {Vector3::Dot(d, box.axes[0]), Vector3::Dot(d, box.axes[1]), Vector3::Dot(d, box.axes[2])};
}

// Squared distance from a point to the box [-h, h] in the box's own frame.
float SqDistancePointAabb(const Vector3& p, const Vector3& h) {
    float sq = 0;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::fabs(Get(p, i)) - Get(h, i);
        if (excess > 0) sq += excess * excess;
    }
    return sq;
}

// The squared distance to a box is convex and piecewise quadratic along a segment; it changes
// pieces only where a coordinate crosses a face plane. Minimising each piece exactly gives the
// exact minimum.
float SqDistanceSegmentAabb(const Vector3& a, const Vector3& d, const Vector3& h) {
    // Both ends plus up to two face crossings on each of three axes: 2 + 3 * 2 = 8.
    float ts[8];
    int n = 0;
    ts[n++] = 0.0f;
    ts[n++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float di = Get(d, i);
        // A coordinate that does not change crosses no face, and would divide by zero below.
        if (di == 0.0f) continue;
        for (float side : {-1.0f, 1.0f}) {
            const float t = (side * Get(h, i) - Get(a, i)) / di;
            if (t > 0.0f && t < 1.0f) ts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)  // at most eight values
        for (int j = i; j > 0 && ts[j - 1] > ts[j]; --j) std::swap(ts[j - 1], ts[j]);
    float best = SqDistancePointAabb(a, h);
    for (int k = 0; k + 1 < n; ++k) {
        const float t0 = ts[k], t1 = ts[k + 1];
        // No face is crossed within a piece, so its midpoint tells which faces the whole piece
        // lies beyond.
        const float tm = 0.5f * (t0 + t1);
        float quad = 0, lin = 0;  // the piece is quad * t^2 + 2 * lin * t + const
        for (int i = 0; i < 3; ++i) {
            const float p = Get(a, i) + tm * Get(d, i);
            float offset;
            if (p > Get(h, i))
                offset = Get(a, i) - Get(h, i);
            else if (p < -Get(h, i))
                offset = Get(a, i) + Get(h, i);
            else
                continue;
            quad += Get(d, i) * Get(d, i);
            lin += offset * Get(d, i);
        }
        // The lowest point of the parabola, held to the piece. From (1, 3, 0) along (2, -2, 0)
        // with half sizes of 1, quad is 8 and lin is -4, so t is 0.5 and the squared distance 2,
        // against 4 at either end. With quad at zero the piece is constant, so t0 will do.
        const float t = quad > 0 ? std::clamp(-lin / quad, t0, t1) : t0;
        best = std::min({best, SqDistancePointAabb(a + d * t, h), SqDistancePointAabb(a + d * t1, h)});
    }
    return best;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

float SqDistancePointSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    // A segment of zero length counts as the point a, which avoids dividing by zero.
    const float t = len2 > 0 ? Clamp01(Vector3::Dot(p - a, ab) / len2) : 0.0f;
    return (p - (a + ab * t)).SqrMagnitude();
}

float SqDistanceSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vector3::Dot(d2, r);
    constexpr float kTiny = 1e-12f;
    float s = 0, t = 0;
    // Segments this short count as points; handling them first keeps the divisions below away from
    // squared lengths near zero.
    if (a <= kTiny && e <= kTiny) return r.SqrMagnitude();
    if (a <= kTiny) {
        t = Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kTiny) {
            s = Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            // denom is a * e times the squared sine of the angle between the segments, so the
            // limit scales with their lengths. Near parallel, s starts at 0 and t follows from it.
            s = denom > kTiny * a * e ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the point on the second segment, so s must be solved again for that
            // end.
            if (t < 0) {
                t = 0;
                s = Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Clamp01((b - c) / a);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).SqrMagnitude();
}

float SqDistancePointBox(const Vector3& p, const WorldShape& box) {
    return SqDistancePointAabb(ToBoxLocal(p, box), box.halfSize);
}

float SqDistanceSegmentBox(const Vector3& a, const Vector3& b, const WorldShape& box) {
    const Vector3 la = ToBoxLocal(a, box);
    return SqDistanceSegmentAabb(la, ToBoxLocal(b, box) - la, box.halfSize);
}

// Separating axes: the 3 + 3 face normals and the 9 edge-pair directions.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    constexpr float kSlack = 1e-6f;  // keeps near-parallel edge axes from splitting touching boxes
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + kSlack;
        }
    const Vector3 d = b.center - a.center;
    const float t[3] = {Vector3::Dot(d, a.axes[0]), Vector3::Dot(d, a.axes[1]), Vector3::Dot(d, a.axes[2])};
    const float* ea = &a.halfSize.x;
    const float* eb = &b.halfSize.x;
    for (int i = 0; i < 3; ++i) {
        // Half the extent of b along this axis of a; centres further apart than both half extents
        // mean a gap.
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(proj) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is the cross product of a's axis i and b's axis j, so neither of those two
            // adds to the extents.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float proj = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(proj) > ra + rb) return false;
        }
    }
    return true;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    // Sorts the pair by the enum order Sphere, Capsule, Box, so the cases below need just one
    // order of each mix.
    if (a.kind > b.kind) return ShapesOverlap(b, a);
    const float reach = a.radius + b.radius;
    switch (a.kind) {
        case Kind::Sphere:
            switch (b.kind) {
                case Kind::Sphere: return (a.center - b.center).SqrMagnitude() <= reach * reach;
                case Kind::Capsule: return SqDistancePointSegment(a.center, b.p0, b.p1) <= reach * reach;
                case Kind::Box: return SqDistancePointBox(a.center, b) <= a.radius * a.radius;
            }
            break;
        case Kind::Capsule:
            if (b.kind == Kind::Capsule) return SqDistanceSegmentSegment(a.p0, a.p1, b.p0, b.p1) <= reach * reach;
            return SqDistanceSegmentBox(a.p0, a.p1, b) <= a.radius * a.radius;
        case Kind::Box:
            return BoxesOverlap(a, b);
    }
    return false;
}

bool ShapeContains(const WorldShape& s, const Vector3& p) {
    switch (s.kind) {
        // With a strict comparison a radius of 0 contains no point, not even the centre.
        case Kind::Sphere: return (p - s.center).SqrMagnitude() < s.radius * s.radius;
        case Kind::Capsule: return SqDistancePointSegment(p, s.p0, s.p1) < s.radius * s.radius;
        case Kind::Box: {
            const Vector3 l = ToBoxLocal(p, s);
            return std::fabs(l.x) < s.halfSize.x && std::fabs(l.y) < s.halfSize.y && std::fabs(l.z) < s.halfSize.z;
        }
    }
    return false;
}

WorldShape ShapeTranslated(const WorldShape& s, const Vector3& by) {
    WorldShape out = s;
    // The centre and both segment ends must move together, since the capsule distance tests read
    // the ends and not the centre.
    out.center += by;
    out.p0 += by;
    out.p1 += by;
    return out;
}

}  // namespace bulwark
