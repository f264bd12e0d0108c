/*
 * Passes the component's Start call on to whatever is bound to LevelStarted.
 */
#include "waves/LevelStarter.h"

#include "platform/content/Reflection.h"

namespace bulwark {

void LevelStarter::Start() { LevelStarted.Raise(); }

void LevelStarter::Reflect(FieldSet& f) { f.Field("LevelStarted", LevelStarted); }

BULWARK_COMPONENT(LevelStarter)

}  // namespace bulwark
