#include "foundation/CustomCoroutineBase.h"

#include "platform/core/Component.h"

namespace bulwark {

CustomCoroutineBase::CustomCoroutineBase(Component* owner)
    : _owner(owner), _ownerLife(owner ? owner->Life() : LifeWatch{}) {}

// The routine's frame points back at this wrapper, so it must not outlive it.
CustomCoroutineBase::~CustomCoroutineBase() { Halt(); }

void CustomCoroutineBase::Launch(Routine routine) {
    if (!_ownerLife.IsAlive()) return;
    _coroutine = _owner->StartCoroutine(std::move(routine));
}

void CustomCoroutineBase::Halt() {
    if (!IsProcessing()) return;
    if (_ownerLife.IsAlive()) _owner->StopCoroutine(_coroutine);
    _coroutine = {};
}

}  // namespace bulwark
