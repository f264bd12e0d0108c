/*
 * Forwards a scene's completion call to the progress asset, or does nothing without one; each call
 * raises the stored level number by one.
 */
#include "waves/LevelCompleter.h"

#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "waves/LevelLoaderSO.h"

namespace bulwark {

void LevelCompleter::CompleteCurrentLevel() {
    if (_levelLoaderSO) _levelLoaderSO->CompleteCurrentLevel();
}

void LevelCompleter::Reflect(FieldSet& f) { f.Field("_levelLoaderSO", _levelLoaderSO); }

BULWARK_COMPONENT(LevelCompleter)
BULWARK_OPERATIONS(LevelCompleter, ops.Add("CompleteCurrentLevel", &LevelCompleter::CompleteCurrentLevel);)

}  // namespace bulwark
