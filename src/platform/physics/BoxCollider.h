#pragma once

#include "platform/physics/Collider.h"

namespace bulwark {

// A box of `size` around `center` (local), turned and scaled with its object.
class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::One();

    WorldShape ShapeAt(const WorldPose& pose) const override;
    void Reflect(FieldSet& f);
};

}  // namespace bulwark
