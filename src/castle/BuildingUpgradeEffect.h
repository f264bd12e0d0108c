#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;

// A short swell of the building's scale when it is upgraded.
class BuildingUpgradeEffect : public Component {
public:
    float strength = 0.1f;  // 0..1, how far the scale swings along (1, 1, 1)
    float duration = 0.3f;

    void Reflect(FieldSet& f);

    virtual void Play();
};

}  // namespace bulwark
