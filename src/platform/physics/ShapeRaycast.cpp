#include "platform/physics/ShapeRaycast.h"

#include <cmath>

#include "platform/physics/ShapeOverlap.h"

namespace bulwark {

namespace {

float Get(const Vector3& v, int i) { return (&v.x)[i]; }

// The unit normal along an outward vector; the ray's reverse where the shape is too thin to tell.
Vector3 Outward(const Vector3& v, const Vector3& dir) {
    const Vector3 n = v.Normalized();
    return n.SqrMagnitude() > 0 ? n : -dir;
}

// Origin outside or on the sphere. Leaving it from its surface is no hit.
std::optional<ShapeHit> RaySphere(const Vector3& c, float r, const Vector3& o, const Vector3& d, float maxT) {
    const Vector3 m = o - c;
    const float b = Vector3::Dot(m, d);
    const float k = m.SqrMagnitude() - r * r;
    if (k >= 0 && b > 0) return std::nullopt;
    const float disc = b * b - k;
    if (disc < 0) return std::nullopt;
    const float t = std::max(-b - std::sqrt(disc), 0.0f);
    if (t > maxT) return std::nullopt;
    return ShapeHit{t, Outward(o + d * t - c, d)};
}

std::optional<ShapeHit> RayCapsule(const Vector3& p0, const Vector3& p1, float r, const Vector3& o, const Vector3& d,
                                   float maxT) {
    const Vector3 axis = p1 - p0;
    const float len = axis.Magnitude();
    if (len < 1e-6f) return RaySphere((p0 + p1) * 0.5f, r, o, d, maxT);
    const Vector3 u = axis / len;
    std::optional<ShapeHit> best;
    auto consider = [&](std::optional<ShapeHit> h) {
        if (h && (!best || h->distance < best->distance)) best = h;
    };
    // The side: the infinite cylinder, kept where it lies between the two end caps.
    const Vector3 m = o - p0;
    const float md = Vector3::Dot(m, u), dd = Vector3::Dot(d, u);
    const Vector3 mPerp = m - u * md, dPerp = d - u * dd;
    const float a = dPerp.SqrMagnitude();
    if (a > 1e-12f) {
        const float b = Vector3::Dot(mPerp, dPerp);
        const float c = mPerp.SqrMagnitude() - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0) {
            const float t = (-b - std::sqrt(disc)) / a;
            const float s = md + t * dd;
            if (t >= 0 && t <= maxT && s >= 0 && s <= len)
                consider(ShapeHit{t, Outward(mPerp + dPerp * t, d)});
        }
    }
    consider(RaySphere(p0, r, o, d, maxT));
    consider(RaySphere(p1, r, o, d, maxT));
    return best;
}

// Slabs in the box's frame.
std::optional<ShapeHit> RayBox(const WorldShape& box, const Vector3& o, const Vector3& d, float maxT) {
    const Vector3 rel = o - box.center;
    float lo[3], dir[3], half[3];
    for (int i = 0; i < 3; ++i) {
        lo[i] = Vector3::Dot(rel, box.axes[i]);
        dir[i] = Vector3::Dot(d, box.axes[i]);
        half[i] = Get(box.halfSize, i);
    }
    float tEnter = 0, tExit = maxT;
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dir[i]) < 1e-12f) {
            // Parallel to this pair of faces: inside the slab (or on a face) or never.
            if (std::fabs(lo[i]) > half[i]) return std::nullopt;
            continue;
        }
        float t1 = (-half[i] - lo[i]) / dir[i];
        float t2 = (half[i] - lo[i]) / dir[i];
        float sign = -1;  // entering through the -half face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 >= tEnter && t1 >= 0) {
            if (t1 > tEnter || enterAxis < 0) {
                tEnter = t1;
                enterAxis = i;
                enterSign = sign;
            }
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return std::nullopt;
    }
    if (enterAxis < 0) {
        // The origin is on the surface: leaving at once is no hit; sliding along it touches.
        if (tExit <= 0) return std::nullopt;
        float worst = -1;
        for (int i = 0; i < 3; ++i) {
            float f = half[i] > 0 ? std::fabs(lo[i]) / half[i] : 1.0f;
            if (f > worst) {
                worst = f;
                enterAxis = i;
                enterSign = lo[i] < 0 ? -1.0f : 1.0f;
            }
        }
    }
    return ShapeHit{tEnter, box.axes[enterAxis] * enterSign};
}

bool ValidRay(const Vector3& d, float maxT) { return maxT >= 0 && d.SqrMagnitude() > 0.5f; }

}  // namespace

std::optional<ShapeHit> RaycastShape(const WorldShape& s, const Vector3& origin, const Vector3& dir, float maxDistance) {
    if (!ValidRay(dir, maxDistance) || ShapeContains(s, origin)) return std::nullopt;
    switch (s.kind) {
        case WorldShape::Kind::Sphere: return RaySphere(s.center, s.radius, origin, dir, maxDistance);
        case WorldShape::Kind::Capsule: return RayCapsule(s.p0, s.p1, s.radius, origin, dir, maxDistance);
        case WorldShape::Kind::Box: return RayBox(s, origin, dir, maxDistance);
    }
    return std::nullopt;
}

}  // namespace bulwark
