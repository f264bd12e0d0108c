#pragma once

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"

namespace bulwark {

class FieldSet;
class GameObject;

// Swings the castle gate's two doors open (to +80 and -80 degrees about local z) and shut.
// Open and Close are wired to events in the level's scene.
class DoorsOpener : public Component {
public:
    // The doors' objects; their transforms turn.
    GameObject* _leftDoor = nullptr;
    GameObject* _rightDoor = nullptr;
    float _openDuration = 0.5f;
    Ease _ease = Ease::OutQuad;

    void Reflect(FieldSet& f);

    void Open();
    void Close();

    static constexpr float OpenAngle = 80.0f;

private:
    void TurnTo(GameObject* door, float angle);
};

}  // namespace bulwark
