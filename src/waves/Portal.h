#pragma once

#include "platform/core/Component.h"
#include "platform/tween/AnimationCurve.h"

namespace bulwark {

class FieldSet;
class GameObject;
class Transform;

// Where a wave's enemies come out: grows out of the ground when the wave begins and shrinks
// away when it ends.
class Portal : public Component {
public:
    GameObject* _spawnPoint = nullptr;
    float _appearDuration = 0.5f;
    AnimationCurve _showEase = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve _hideEase = AnimationCurve::Linear(0, 0, 1, 1);

    void Reflect(FieldSet& f);
    void Awake() override;

    void Show();
    void Hide();
    void OnSpawn() {}

    // The spawn point's transform; the portal's own when the scene names none.
    Transform& SpawnPoint() const;
};

}  // namespace bulwark
