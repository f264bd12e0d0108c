/*
 * Hands out coin pieces from an ObjectsPool that gets its create, store, take and is-free steps
 * from this component. DropCoins takes pieces and starts their flight, and each piece's
 * OnCollected puts it back. Inactive means free, so the active flag is the state that pool and
 * pieces share.
 */
#include "economy/DropPool.h"

#include "economy/Drop.h"
#include "platform/content/Reflection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/di/Container.h"
#include "player/PlayerController.h"

namespace bulwark {

void DropPool::Reflect(FieldSet& f) { f.Field("_prefab", _prefab); }

void DropPool::Inject(Container& container) {
    if (PlayerController* player = container.TryResolve<PlayerController>()) _player = &player->GetTransform();
}

void DropPool::Awake() { Pool(); }

// Built on first use, so Get works even before Awake has run. The functions capture this, which
// holds because the component owns the pool.
ObjectsPool<Drop>& DropPool::Pool() {
    if (!_pool) {
        _pool = std::make_unique<ObjectsPool<Drop>>([this] { return CreateItem(); }, [this](Drop* d) { OnAdd(d); },
                                                    [this](Drop* d) { OnTake(d); }, &DropPool::IsFree);
    }
    return *_pool;
}

Drop* DropPool::Get() { return Pool().Get(); }

// Before the pool exists callers get a shared empty list, so the reference is valid either way.
const std::vector<Drop*>& DropPool::Stored() const {
    static const std::vector<Drop*> none;
    return _pool ? _pool->Items() : none;
}

void DropPool::DropCoins(int32_t count, const Transform& dropper) {
    for (int32_t i = 0; i < count; ++i) {
        Drop* piece = Get();
        // A null piece means the template is unusable; the remaining tries would fail the same way
        // and log the error again.
        if (!piece) return;
        piece->GetTransform().SetPosition(dropper.Position());
        // A reused piece still has the rotation of its last flight.
        piece->GetTransform().SetRotation(Quaternion::Identity());
        piece->DropBy(dropper);
    }
}

Drop* DropPool::CreateItem() {
    if (!_prefab) {
        Log::Error("Drop pool " + GetGameObject().Path() + " has no drop template");
        return nullptr;
    }
    GameObject& made = GetScene().Instantiate(*_prefab, &GetGameObject());
    Drop* drop = made.GetComponent<Drop>();
    if (!drop) {
        Log::Error("Drop template " + _prefab->Name() + " of pool " + GetGameObject().Path() + " has no Drop");
        // Without this, each failed attempt would leave a useless object under the pool.
        Destroy(made);
        return nullptr;
    }
    // The hero is handed over once, at creation, so a later SetPlayer does not reach pieces
    // already made.
    drop->Init(_player);
    // Subscribed at creation and not on every take, or a reused piece would be added back several
    // times for one collection.
    drop->OnCollected.Add(this, [this](Drop* const& d) { Pool().Add(d); });
    return drop;
}

void DropPool::OnAdd(Drop* drop) {
    drop->GetGameObject().SetActive(false);
    drop->GetGameObject().SetParent(&GetGameObject());
}

void DropPool::OnTake(Drop* drop) {
    // CreateItem can fail and return null.
    if (!drop) return;
    drop->GetGameObject().SetActive(true);
    drop->GetGameObject().SetParent(nullptr);
}

bool DropPool::IsFree(Drop* drop) { return !drop->GetGameObject().ActiveInHierarchy(); }

BULWARK_COMPONENT(DropPool)

}  // namespace bulwark
