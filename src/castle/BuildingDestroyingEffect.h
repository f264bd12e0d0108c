#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace bulwark {

class FieldSet;
class GameObject;
class ParticleSystem;

// The fall of a building: ruins appear in its place (left at the scene root so they stay when
// the building is gone), dust rises and the building sinks to _endHeight.
class BuildingDestroyingEffect : public Component {
public:
    ParticleSystem* _effect = nullptr;      // played while sinking
    GameObject* _destroyedModel = nullptr;  // the ruins
    float _endHeight = -5.0f;               // local height when sunk
    float _duration = 2.0f;
    Ease _ease = Ease::OutQuad;

    void Reflect(FieldSet& f);

    void Awake() override;

    // Sinks the building; `callback` runs when the sinking ends (at once if the building's
    // object is deactivated first).
    void Play(std::function<void()> callback);
    // The end state without animation: ruins shown at the scene root.
    void DestroyedState();
    // Back to standing: normal position, ruins hidden and under the building again.
    void ResetToDefault();

    const Vector3& NormalPosition() const { return _normalPosition; }

private:
    void ShowRuins();

    Vector3 _normalPosition;
    // The ruins' place under the building, to put them back exactly on reset.
    Vector3 ruinsLocalPosition_;
    Quaternion ruinsLocalRotation_;
    Vector3 ruinsLocalScale_ = Vector3::One();
    Tween sinking_;
};

}  // namespace bulwark
