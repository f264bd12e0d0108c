#pragma once

#include <cstdint>
#include <vector>
#include <memory>

#include "foundation/ObjectsPool.h"
#include "platform/core/Component.h"

namespace bulwark {

class Container;
class Drop;
class FieldSet;
class Template;
class Transform;

// The pool of coin pieces. A piece is made under the pool, goes back to it by itself when it
// reaches the hero, and is handed out again once inactive.
class DropPool : public Component {
public:
    const Template* _prefab = nullptr;

    void Reflect(FieldSet& f);
    void Inject(Container& container) override;
    void Awake() override;

    // A ready coin piece, or null when the pool has no usable template.
    Drop* Get();
    // Throws `count` pieces out of the dropper.
    void DropCoins(int32_t count, const Transform& dropper);

    // The hero new pieces slide to (the scene's hero, from its container).
    void SetPlayer(Transform* player) { _player = player; }
    Transform* Player() const { return _player; }
    const std::vector<Drop*>& Stored() const;

private:
    Drop* CreateItem();
    void OnAdd(Drop* drop);
    void OnTake(Drop* drop);
    static bool IsFree(Drop* drop);
    ObjectsPool<Drop>& Pool();

    Transform* _player = nullptr;
    std::unique_ptr<ObjectsPool<Drop>> _pool;
};

}  // namespace bulwark
