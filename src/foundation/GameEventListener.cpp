/*
 * Registers with its GameEvent on enable and unregisters on disable, turning each raise into a
 * scene-bound event.
 */
#include "foundation/GameEventListener.h"

#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"

namespace bulwark {

void GameEventListener::OnEnable() {
    BULWARK_GUARD(_gameEvent, "has no GameEvent");
    _gameEvent->AddListener(this);
}

void GameEventListener::OnDisable() {
    // The event may be unset, since OnEnable only guards against that and the component can still
    // be disabled.
    if (_gameEvent) _gameEvent->RemoveListener(this);
}

void GameEventListener::OnEventRaise(const GameEventArgs& /*args*/) { EventRaised.Raise(); }

void GameEventListener::Reflect(FieldSet& f) {
    f.Field("_gameEvent", _gameEvent);
    f.Field("EventRaised", EventRaised);
}

BULWARK_COMPONENT(GameEventListener)

}  // namespace bulwark
