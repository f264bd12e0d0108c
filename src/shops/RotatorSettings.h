#pragma once

#include "platform/content/DataAsset.h"
#include "platform/core/Vector3.h"

namespace bulwark {

class FieldSet;

// How a dragged model turns: degrees per frame per pixel of horizontal offset, how fast the
// rate decays, how fast the reference point follows the finger, and about which own axis.
class RotatorSettings : public DataAsset {
public:
    float _sensivity = 0.05f;
    float _angularDrag = 2;
    float _forgetDistanceEase = 0.2f;
    Vector3 _rotateAxis{0, 1, 0};

    void Reflect(FieldSet& f);

    float Sensivity() const { return _sensivity; }
    float AngularDrag() const { return _angularDrag; }
    float ForgetDistanceEase() const { return _forgetDistanceEase; }
    const Vector3& RotateAxis() const { return _rotateAxis; }
};

}  // namespace bulwark
