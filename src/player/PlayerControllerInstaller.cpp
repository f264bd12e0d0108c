#include "player/PlayerControllerInstaller.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "player/PlayerController.h"

namespace bulwark {

// The scene's build injects every component it made once the installers have run, the hero
// included, so binding it is all that is left to do here.
void PlayerControllerInstaller::InstallBindings(Container& container) {
    if (!_player) {
        Log::Error("PlayerControllerInstaller " + GetGameObject().Path() + " has no _player to bind");
        return;
    }
    container.BindInstance<PlayerController>(_player);
}

void PlayerControllerInstaller::Reflect(FieldSet& f) { f.Field("_player", _player); }

BULWARK_COMPONENT(PlayerControllerInstaller)

}  // namespace bulwark
