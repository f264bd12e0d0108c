/*
 * Lends out projectiles through an ObjectsPool that is given this class's functions for making,
 * storing, taking and testing an item. A projectile comes back through its own OnDestroyed
 * callback, hooked up on creation. The object's active flag marks it as in use, so OnAdd and
 * OnTake have to keep that flag in step with IsFree.
 */
#include "weapons/AmmoPool.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "weapons/Ammo.h"

namespace bulwark {

void AmmoPool::Awake() { Pool(); }

ObjectsPool<Ammo>& AmmoPool::Pool() {
    // Built on first use, so Get works even before Awake has run.
    if (!_pool) {
        _pool = std::make_unique<ObjectsPool<Ammo>>([this] { return CreateItem(); }, [this](Ammo* a) { OnAdd(a); },
                                                    [this](Ammo* a) { OnTake(a); }, &AmmoPool::IsFree);
    }
    return *_pool;
}

Ammo* AmmoPool::Get() { return Pool().Get(); }

const std::vector<Ammo*>& AmmoPool::Stored() const {
    // The returned reference must outlive the call, so an unbuilt pool answers with one shared
    // empty list.
    static const std::vector<Ammo*> none;
    return _pool ? _pool->Items() : none;
}

Ammo* AmmoPool::CreateItem() {
    if (!_prefab) {
        Log::Error("Ammo pool " + GetGameObject().Path() + " has no projectile template");
        return nullptr;
    }
    GameObject& made = GetScene().Instantiate(*_prefab, &GetGameObject());
    Ammo* ammo = made.GetComponent<Ammo>();
    if (!ammo) {
        Log::Error("Projectile template " + _prefab->Name() + " of pool " + GetGameObject().Path() + " has no Ammo");
        return nullptr;
    }
    ++created_;
    // Subscribed once per object; doing it at each take would pile up subscriptions and store the
    // projectile several times.
    ammo->OnDestroyed.Add(this, [this](Ammo* const& a) { Pool().Add(a); });
    return ammo;
}

void AmmoPool::OnAdd(Ammo* ammo) {
    ammo->GetGameObject().SetActive(false);
    ammo->GetGameObject().SetParent(&GetGameObject());
}

void AmmoPool::OnTake(Ammo* ammo) {
    if (!ammo) return;
    ammo->GetGameObject().SetActive(true);
    ammo->GetGameObject().SetParent(nullptr);
}

bool AmmoPool::IsFree(Ammo* ammo) { return !ammo->GetGameObject().ActiveSelf(); }

void AmmoPool::Reflect(FieldSet& f) { f.Field("_prefab", _prefab); }

BULWARK_COMPONENT(AmmoPool)

}  // namespace bulwark
