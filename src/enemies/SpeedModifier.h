#pragma once

#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"

namespace bulwark {

class MoveHandler;
class Transform;

// Added at run time to a mover's object by an area effect (the spider's web): applies a speed
// multiplier while it lives, and gives the mover back its former multiplier when it goes.
class SpeedModifier : public Component {
public:
    void OnDisable() override;

    void Init(Transform* owner, MoveHandler* moveHandler, float modifyValue);
    void ChangeValues(Transform* owner, float modifyValue);
    // Restores the former multiplier and destroys this component.
    void Disable();

    Transform* Owner() const { return owner_; }
    MoveHandler* Target() const { return target_; }
    float ModifyValue() const { return modifyValue_; }
    float DefaultValue() const { return defaultValue_; }
    // Disable has run: the former multiplier is back and the component is on its way out.
    bool Restored() const { return restored_; }

private:
    bool TargetAlive() const;

    Transform* owner_ = nullptr;
    MoveHandler* target_ = nullptr;
    LifeWatch targetLife_;
    float modifyValue_ = 1.0f;
    float defaultValue_ = 1.0f;
    bool restored_ = false;  // Disable runs again when the destroy it asked for disables us
};

}  // namespace bulwark
