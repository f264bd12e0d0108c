/*
 * Box arithmetic on two corners; the tests rely on min not exceeding max on any axis, which
 * nothing here enforces.
 */
#pragma once

#include "platform/core/Vector3.h"

namespace bulwark {

// An axis-aligned box in world space.
struct Bounds {
    Vector3 min;
    Vector3 max;

    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    Vector3 Extents() const { return (max - min) * 0.5f; }

    // Touching boxes overlap.
    bool Overlaps(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    bool Contains(const Vector3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    void Encapsulate(const Bounds& o) {
        min = Vector3::Min(min, o.min);
        max = Vector3::Max(max, o.max);
    }
    // Each side moves out by the full amount, so a width of 2 expanded by 0.5 becomes 3. A
    // negative amount shrinks the box.
    Bounds Expanded(float by) const { return {min - Vector3{by, by, by}, max + Vector3{by, by, by}}; }
};

}  // namespace bulwark
