#include "castle/CastleInstaller.h"

#include "castle/Castle.h"
#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"

namespace bulwark {

// The scene's build injects every component it made once the installers have run, the
// castle included, so binding it is all that is left to do here.
void CastleInstaller::InstallBindings(Container& container) {
    BULWARK_GUARD(_castle, "has no _castle to bind");
    container.BindInstance<Castle>(_castle);
}

void CastleInstaller::Reflect(FieldSet& f) { f.Field("_castle", _castle); }

BULWARK_COMPONENT(CastleInstaller)

}  // namespace bulwark
