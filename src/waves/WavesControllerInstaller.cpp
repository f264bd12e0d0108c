#include "waves/WavesControllerInstaller.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "waves/WavesController.h"

namespace bulwark {

// The scene's build injects every component it made once the installers have run, so the
// controller's own dependencies are filled without queueing it here.
void WavesControllerInstaller::InstallBindings(Container& container) {
    if (!_wavesController) {
        Log::Error("WavesControllerInstaller " + GetGameObject().Path() + " has no _wavesController to bind");
        return;
    }
    container.BindInstance<WavesController>(_wavesController);
}

void WavesControllerInstaller::Reflect(FieldSet& f) { f.Field("_wavesController", _wavesController); }

BULWARK_COMPONENT(WavesControllerInstaller)

}  // namespace bulwark
