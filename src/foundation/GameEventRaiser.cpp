/*
 * Gives scene bindings a method without parameters that raises the event with an empty argument
 * list.
 */
#include "foundation/GameEventRaiser.h"

#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"

namespace bulwark {

void GameEventRaiser::Raise() {
    // Checked first, as the next line dereferences it.
    BULWARK_GUARD(_gameEvent, "has no GameEvent");
    _gameEvent->Raise({});
}

void GameEventRaiser::Reflect(FieldSet& f) { f.Field("_gameEvent", _gameEvent); }

BULWARK_COMPONENT(GameEventRaiser)

}  // namespace bulwark
