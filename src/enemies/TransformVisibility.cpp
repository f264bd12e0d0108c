/*
 * Finds the nearest target in one linear scan, comparing squared distances because they sort like
 * real ones and need no square root.
 */
#include "enemies/TransformVisibility.h"

#include <limits>

#include "platform/core/Transform.h"

namespace bulwark {

int TransformVisibility::GetNearestTransformIndex(const Transform& searcher,
                                                  std::span<const Transform* const> targets) {
    const Vector3 p = searcher.Position();
    float best = std::numeric_limits<float>::infinity();
    int index = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        const float d = (targets[i]->Position() - p).SqrMagnitude();
        // The strict comparison keeps the first of equals: squared distances 9, 4, 4 give index 1.
        if (d < best) {
            best = d;
            index = static_cast<int>(i);
        }
    }
    return index;
}

}  // namespace bulwark
