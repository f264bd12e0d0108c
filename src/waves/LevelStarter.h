#pragma once

#include "platform/content/BoundEvent.h"
#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;

// Raises LevelStarted before the level's first frame, once: the scene binds what begins with
// the level to it (the countdown).
class LevelStarter : public Component {
public:
    BoundEvent LevelStarted;

    void Reflect(FieldSet& f);
    void Start() override;
};

}  // namespace bulwark
