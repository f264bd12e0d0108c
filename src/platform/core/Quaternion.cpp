#include "platform/core/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

namespace bulwark {

namespace {
float WrapDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// Columns are the rotated x, y and z axes.
Quaternion FromBasis(const Vector3& c0, const Vector3& c1, const Vector3& c2) {
    float m00 = c0.x, m01 = c1.x, m02 = c2.x;
    float m10 = c0.y, m11 = c1.y, m12 = c2.y;
    float m20 = c0.z, m21 = c1.z, m22 = c2.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    Quaternion qx = AngleAxis(xDeg, Vector3::Right());
    Quaternion qy = AngleAxis(yDeg, Vector3::Up());
    Quaternion qz = AngleAxis(zDeg, Vector3::Forward());
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r == Vector3::Zero()) {
        // Up is parallel to forward: any right-angled up will do.
        Vector3 alt = std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Forward();
        r = Vector3::Cross(alt, f).Normalized();
    }
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    float d = std::clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
    if (d > 0.999999f) return Identity();
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    return AngleAxis(std::acos(d) * Mathf::Rad2Deg, Vector3::Cross(a, b));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosTheta = Dot(a, b);
    if (cosTheta < 0) {  // the shorter way round
        end = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    if (cosTheta > 0.9995f) {
        Quaternion q{a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t,
                     a.w + (end.w - a.w) * t};
        return q.Normalized();
    }
    float theta = std::acos(std::min(cosTheta, 1.0f));
    float sinTheta = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return Quaternion{a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
                      a.w * wa + end.w * wb}
        .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
    return Quaternion{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
                      a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t}
        .Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // atan2 of the relative rotation stays exact for small angles, where acos of the dot
    // product cannot tell anything under a tenth of a degree from zero.
    Quaternion d = Inverse(a) * b;
    float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(s, std::fabs(d.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

// Scaled by the largest component first, so very large or very small quaternions keep their
// direction instead of overflowing to zero or underflowing to the identity. Zero, infinite or
// NaN components give the identity: an orientation is never NaN.
Quaternion Quaternion::Normalized() const {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !std::isfinite(w)) return Identity();
    const float largest = std::max({std::fabs(x), std::fabs(y), std::fabs(z), std::fabs(w)});
    if (largest == 0.0f) return Identity();
    const Quaternion s{x / largest, y / largest, z / largest, w / largest};
    const float m = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z + s.w * s.w);
    return {s.x / m, s.y / m, s.z / m, s.w / m};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    // v' = v + 2w(q×v) + 2q×(q×v)
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Vector3 Quaternion::EulerAngles() const {
    // The rotation matrix entries the z-x-y order needs: m12 = -sin x, and cos x scales the rest.
    float r02 = 2 * (x * z + y * w);
    float r12 = 2 * (y * z - x * w);
    float r22 = 1 - 2 * (x * x + y * y);
    float r10 = 2 * (x * y + z * w);
    float r11 = 1 - 2 * (x * x + z * z);
    float r00 = 1 - 2 * (y * y + z * z);
    float r20 = 2 * (x * z - y * w);
    float cx = std::sqrt(r10 * r10 + r11 * r11);
    // atan2 keeps the pitch exact near the poles, where asin loses half the digits.
    float ex = std::atan2(-r12, cx);
    // Near a pole yaw and roll turn about almost the same axis and each alone is ill-defined;
    // take the yaw, then the roll from what is left, so that together they are right. At the
    // pole itself the whole turn goes to the yaw.
    float ey = cx > 1e-6f ? std::atan2(r02, r22) : std::atan2(-r20, r00);
    Quaternion rest = AngleAxis(-ex * Mathf::Rad2Deg, Vector3::Right()) * AngleAxis(-ey * Mathf::Rad2Deg, Vector3::Up()) *
                      Normalized();
    float ez = 2 * std::atan2(rest.z, rest.w);
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

}  // namespace bulwark
