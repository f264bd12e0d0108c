#pragma once

#include "foundation/GameEvent.h"
#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;

// Raises a GameEvent from controls or animations bound in the scene.
class GameEventRaiser : public Component {
public:
    GameEvent* _gameEvent = nullptr;

    void Reflect(FieldSet& f);
    void Raise();
};

}  // namespace bulwark
