#pragma once

#include <memory>

#include "foundation/ObjectsPool.h"
#include "platform/core/Component.h"

namespace bulwark {

class Ammo;
class FieldSet;
class Template;

// The pool of one projectile kind. Projectiles are made under the pool, come back through
// their OnDestroyed, and are detached to the scene root when handed out; a projectile is free
// while its object is inactive.
class AmmoPool : public Component {
public:
    const Template* _prefab = nullptr;

    void Reflect(FieldSet& f);
    void Awake() override;

    // An active projectile, ready to be placed and started; null when the pool has no
    // template of a projectile.
    Ammo* Get();

    const std::vector<Ammo*>& Stored() const;
    // Projectiles made so far.
    int Created() const { return created_; }

private:
    Ammo* CreateItem();
    void OnAdd(Ammo* ammo);
    void OnTake(Ammo* ammo);
    static bool IsFree(Ammo* ammo);
    ObjectsPool<Ammo>& Pool();

    std::unique_ptr<ObjectsPool<Ammo>> _pool;
    int created_ = 0;
};

}  // namespace bulwark
