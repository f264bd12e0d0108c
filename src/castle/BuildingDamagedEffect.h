#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;

// A short shake of the building when it is hit.
class BuildingDamagedEffect : public Component {
public:
    float _strength = 0.1f;  // 0..1, how far the position swings along (1, 1, 1)
    float _duration = 0.3f;

    void Reflect(FieldSet& f);

    void Play();
};

}  // namespace bulwark
