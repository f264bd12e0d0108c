#pragma once

#include "platform/core/Component.h"

namespace bulwark {

// Keeps its scene object across scene loads.
class DontDestroy : public Component {
public:
    void Awake() override;
};

}  // namespace bulwark
