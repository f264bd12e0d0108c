#pragma once

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

namespace bulwark {

class FieldSet;

// A short shake of the building when it is hit.
class BuildingDamagedEffect : public Component {
public:
    float _strength = 0.1f;  // 0..1, how far the position swings along (1, 1, 1)
    float _duration = 0.3f;

    void Reflect(FieldSet& f);

    void Play();

private:
    // The last shake, played again on the next hit while the settings are the same: a building
    // under fire is hit many times a second.
    Tween shake_;
    float shakeStrength_ = 0;
    float shakeDuration_ = 0;
};

}  // namespace bulwark
