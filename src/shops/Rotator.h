#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace bulwark {

class FieldSet;

// Keeps its object turning at a constant rate about its own axes.
class Rotator : public Component {
public:
    float _rotationSpeed = 5;
    Vector3 _eulerVector{0, 1, 0};

    void Reflect(FieldSet& f);
    void Update() override;
};

}  // namespace bulwark
