#pragma once

#include <vector>

namespace bulwark {

class Transform;

// Visibility helpers over transforms.
class TransformVisibility {
public:
    // The index of the target nearest to the searcher by squared 3D distance. Ties keep the
    // earliest target; an empty list gives 0.
    static int GetNearestTransformIndex(const Transform& searcher, const std::vector<const Transform*>& targets);
};

}  // namespace bulwark
