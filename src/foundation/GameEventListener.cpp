#include "foundation/GameEventListener.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {

void GameEventListener::OnEnable() {
    if (!_gameEvent) {
        Log::Error("GameEventListener on '" + GetGameObject().Path() + "' has no GameEvent");
        return;
    }
    _gameEvent->AddListener(this);
}

void GameEventListener::OnDisable() {
    if (_gameEvent) _gameEvent->RemoveListener(this);
}

void GameEventListener::OnEventRaise(const GameEventArgs& /*args*/) { EventRaised.Raise(); }

void GameEventListener::Reflect(FieldSet& f) {
    f.Field("_gameEvent", _gameEvent);
    f.Field("EventRaised", EventRaised);
}

BULWARK_COMPONENT(GameEventListener)

}  // namespace bulwark
