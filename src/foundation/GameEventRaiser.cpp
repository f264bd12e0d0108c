#include "foundation/GameEventRaiser.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {

void GameEventRaiser::Raise() {
    if (!_gameEvent) {
        Log::Error("GameEventRaiser on '" + GetGameObject().Path() + "' has no GameEvent");
        return;
    }
    _gameEvent->Raise({});
}

void GameEventRaiser::Reflect(FieldSet& f) { f.Field("_gameEvent", _gameEvent); }

BULWARK_COMPONENT(GameEventRaiser)

}  // namespace bulwark
