#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class Collider;
class FieldSet;

// A trigger volume that shows the models of enemies walking into it and hides them as they
// walk out. Other colliders are ignored.
class EnemyVisibilityPresenter : public Component {
public:
    void Reflect(FieldSet& f);
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace bulwark
