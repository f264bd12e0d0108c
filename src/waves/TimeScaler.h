#pragma once

#include "platform/content/BoundEvent.h"
#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;

// Pauses and resumes the game, and steps its speed by a quarter with the arrow keys.
class TimeScaler : public Component {
public:
    static constexpr float kStep = 0.25f;
    // The arrow keys keep the scale within [0, kMaxScale]: below 0 time would run backwards.
    static constexpr float kMaxScale = 4.0f;

    BoundEvent Paused;
    BoundEvent Resumed;

    void Reflect(FieldSet& f);
    void Update() override;

    void Pause();
    void Resume();
};

}  // namespace bulwark
