/*
 * Hands out enemies of one template and takes them back when they die. The inner pool is built on
 * first use from four callbacks: make, store, hand out and test for free. A new enemy gets the
 * castle that is set at that moment and a death handler that puts it back in the pool.
 */
#include "enemies/EnemyPool.h"

#include "castle/Castle.h"
#include "enemies/EnemyController.h"
#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/di/Container.h"

namespace bulwark {

void EnemyPool::Inject(Container& container) {
    // A container without a castle leaves the reference loaded from content in place.
    if (Castle* castle = container.Resolve<Castle>()) _castle = castle;
}

void EnemyPool::Awake() { Pool(); }

ObjectsPool<EnemyController>& EnemyPool::Pool() {
    if (!_pool) {
        _pool = std::make_unique<ObjectsPool<EnemyController>>(
            [this] { return CreateItem(); }, [this](EnemyController* e) { OnAdd(e); },
            [this](EnemyController* e) { OnTake(e); }, &EnemyPool::IsFree);
    }
    return *_pool;
}

EnemyController* EnemyPool::Get() { return Pool().Get(); }

const std::vector<EnemyController*>& EnemyPool::Stored() const {
    // Static because it is returned by reference and must outlive the call.
    static const std::vector<EnemyController*> none;
    return _pool ? _pool->Items() : none;
}

EnemyController* EnemyPool::CreateItem() {
    BULWARK_GUARD_OR(_prefab, "has no enemy template", nullptr);
    GameObject& made = GetScene().Instantiate(*_prefab, &GetGameObject());
    EnemyController* enemy = made.GetComponent<EnemyController>();
    if (!enemy) {
        Log::Error("Enemy template " + _prefab->Name() + " of pool " + GetGameObject().Path() +
                   " has no EnemyController");
        return nullptr;
    }
    enemy->Init(_castle);
    // Subscribed here and not in OnTake, which runs on every reuse and would add one more handler
    // each time.
    enemy->OnDied.Add(this, [this](EnemyController* const& e) { Pool().Add(e); });
    return enemy;
}

void EnemyPool::OnAdd(EnemyController* enemy) {
    enemy->GetGameObject().SetActive(false);
    enemy->GetGameObject().SetParent(&GetGameObject());
}

void EnemyPool::OnTake(EnemyController* enemy) {
    // CreateItem returns null when the template is missing or has no EnemyController.
    if (!enemy) return;
    enemy->Reborn();
    enemy->GetGameObject().SetParent(nullptr);
}

bool EnemyPool::IsFree(EnemyController* enemy) { return enemy->IsDead(); }

void EnemyPool::Reflect(FieldSet& f) {
    f.Field("_prefab", _prefab);
    f.Field("_castle", _castle);
}

BULWARK_COMPONENT(EnemyPool)

}  // namespace bulwark
