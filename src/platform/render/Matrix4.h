/*
 * Builds and combines the 4 x 4 transforms that carry a point from object space to clip space. TRS
 * places an object, View moves the world in front of the eye, and Perspective or Ortho projects
 * it. They act on column vectors, so a product applies its right factor first: projection * view *
 * model.
 */
#pragma once

#include <cmath>
#include <utility>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace bulwark {

// A 4 x 4 matrix in column-major order (m[column * 4 + row]), as OpenGL takes it.
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    Matrix4 operator*(const Matrix4& o) const {
        Matrix4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
                r.At(row, c) = s;
            }
        return r;
    }

    Vector3 MultiplyPoint(const Vector3& p) const {
        float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
        float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
        float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
        float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
        // The divide finishes a perspective projection. A w of 1 needs none and a w of 0 has no
        // finite point, so x, y and z come back undivided.
        return w != 0 && w != 1 ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
    }
    Vector3 MultiplyVector(const Vector3& v) const {
        return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
                At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
    }
    Vector3 Translation() const { return {m[12], m[13], m[14]}; }

    // The inverse of a matrix that has one (identity otherwise).
    Matrix4 Inverted() const;

    // Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
        Matrix4 r;
        // The images of the three scaled axes are the matrix's columns, which saves multiplying
        // three matrices.
        Vector3 cx = q * Vector3{s.x, 0, 0};
        Vector3 cy = q * Vector3{0, s.y, 0};
        Vector3 cz = q * Vector3{0, 0, s.z};
        r.m[0] = cx.x, r.m[1] = cx.y, r.m[2] = cx.z, r.m[3] = 0;
        r.m[4] = cy.x, r.m[5] = cy.y, r.m[6] = cy.z, r.m[7] = 0;
        r.m[8] = cz.x, r.m[9] = cz.y, r.m[10] = cz.z, r.m[11] = 0;
        r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z, r.m[15] = 1;
        return r;
    }

    // World to view for an eye at `eye` whose right, up and forward axes are given (left-handed:
    // the view looks along +z).
    static Matrix4 View(const Vector3& eye, const Vector3& right, const Vector3& up, const Vector3& forward) {
        Matrix4 r;
        const Vector3 axes[3] = {right, up, forward};
        for (int row = 0; row < 3; ++row) {
            r.At(row, 0) = axes[row].x;
            r.At(row, 1) = axes[row].y;
            r.At(row, 2) = axes[row].z;
            // Shifts the eye to the view's origin: with the eye at (0, 0, -5) and forward (0, 0,
            // 1) this is 5, so the world's origin lies 5 ahead. The axes must be unit length and
            // perpendicular for their rows to undo the rotation.
            r.At(row, 3) = -Vector3::Dot(axes[row], eye);
        }
        return r;
    }

    // Left-handed perspective: view-space z in [near, far] maps to clip depth -1..1.
    static Matrix4 Perspective(float fovYDeg, float aspect, float near, float far) {
        Matrix4 r;
        float f = 1.0f / std::tan(fovYDeg * 0.5f * 3.14159265f / 180.0f);
        // Clears the identity's diagonal; a 1 left in m[15] would be added to w.
        for (float& v : r.m) v = 0;
        r.At(0, 0) = f / aspect;
        r.At(1, 1) = f;
        r.At(2, 2) = (far + near) / (far - near);
        // With near 1 and far 3 this row gives 2z - 3. As w is z, z = 1 becomes -1 / 1 = -1 and z
        // = 3 becomes 3 / 3 = 1.
        r.At(2, 3) = -2 * far * near / (far - near);
        r.At(3, 2) = 1;
        return r;
    }

    // Left-handed orthographic box.
    static Matrix4 Ortho(float left, float right, float bottom, float top, float near, float far) {
        Matrix4 r;
        r.At(0, 0) = 2 / (right - left);
        r.At(1, 1) = 2 / (top - bottom);
        r.At(2, 2) = 2 / (far - near);
        // Moves the box's centre to 0: left 0 and right 10 give 0.2x - 1, so 0 maps to -1 and 10
        // to 1.
        r.At(0, 3) = -(right + left) / (right - left);
        r.At(1, 3) = -(top + bottom) / (top - bottom);
        r.At(2, 3) = -(far + near) / (far - near);
        return r;
    }
};

inline Matrix4 Matrix4::Inverted() const {
    // Gauss-Jordan with partial pivoting on [this | I].
    float a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = At(r, c);
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    for (int c = 0; c < 4; ++c) {
        // The largest remaining entry becomes the pivot, which copes with a zero on the diagonal
        // and avoids dividing by a needlessly small number.
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-12f) return {};
        for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
        const float inv = 1.0f / a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            // Saved first, because the loop overwrites a[r][c] at k = c while later columns still
            // need the factor.
            const float f = a[r][c];
            for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    Matrix4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.At(r, c) = a[r][c + 4];
    return out;
}

}  // namespace bulwark
