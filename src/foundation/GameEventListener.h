#pragma once

#include "foundation/GameEvent.h"
#include "platform/core/Component.h"
#include "platform/content/BoundEvent.h"

namespace bulwark {

class FieldSet;

// Hears a GameEvent while active and passes it on as EventRaised.
class GameEventListener : public Component {
public:
    GameEvent* _gameEvent = nullptr;
    BoundEvent EventRaised;

    void Reflect(FieldSet& f);
    void OnEnable() override;
    void OnDisable() override;

    // The arguments are not used.
    virtual void OnEventRaise(const GameEventArgs& args);
};

}  // namespace bulwark
