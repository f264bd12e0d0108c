#pragma once

#include <span>

namespace bulwark {

class Transform;

// Visibility helpers over transforms.
class TransformVisibility {
public:
    // The index of the target nearest to the searcher by squared 3D distance. Ties keep the
    // earliest target; an empty list gives 0.
    static int GetNearestTransformIndex(const Transform& searcher, std::span<const Transform* const> targets);
};

}  // namespace bulwark
