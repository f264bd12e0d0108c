#pragma once

#include "platform/physics/Collider.h"

namespace bulwark {

// A sphere around `center` (local). Its world radius grows with the largest axis of the scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    WorldShape ShapeAt(const WorldPose& pose) const override;
    void Reflect(FieldSet& f);
};

}  // namespace bulwark
