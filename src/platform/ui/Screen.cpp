/*
 * Static shortcuts to the current engine's ScreenSystem, asked anew on each call, so no screen
 * state is kept here.
 */
#include "platform/ui/Screen.h"

#include "platform/core/Engine.h"
#include "platform/ui/ScreenSystem.h"

namespace bulwark {

int Screen::Width() { return Engine::Current().System<ScreenSystem>().Width(); }

int Screen::Height() { return Engine::Current().System<ScreenSystem>().Height(); }

Rect Screen::SafeArea() { return Engine::Current().System<ScreenSystem>().SafeArea(); }

}  // namespace bulwark
