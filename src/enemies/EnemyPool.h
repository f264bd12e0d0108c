#pragma once

#include <memory>

#include "foundation/ObjectsPool.h"
#include "platform/core/Component.h"

namespace bulwark {

class Castle;
class Container;
class EnemyController;
class FieldSet;
class Template;

// The pool of one enemy kind. Enemies are made as children of the pool, return to it through
// their own OnDied, and are reborn and detached to the scene root when handed out again.
class EnemyPool : public Component {
public:
    const Template* _prefab = nullptr;
    // The level's castle; the scene's container gives it.
    Castle* _castle = nullptr;

    void Reflect(FieldSet& f);
    void Inject(Container& container) override;
    void Awake() override;

    EnemyController* Get();

    // Enemies waiting in the pool, head first.
    const std::vector<EnemyController*>& Stored() const;

private:
    EnemyController* CreateItem();
    void OnAdd(EnemyController* enemy);
    void OnTake(EnemyController* enemy);
    static bool IsFree(EnemyController* enemy);
    ObjectsPool<EnemyController>& Pool();

    std::unique_ptr<ObjectsPool<EnemyController>> _pool;
};

}  // namespace bulwark
