#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace bulwark {

// A pool of reusable items (components in the game). It knows nothing of scenes: four functions
// say how to make an item, what to do when one comes back, what to do when one is handed out,
// and whether a stored one may be handed out. It grows by one item whenever nothing is free.
template <class T>
class ObjectsPool {
public:
    using CreateFunction = std::function<T*()>;
    using ItemAction = std::function<void(T*)>;
    using FreeCondition = std::function<bool(T*)>;

    ObjectsPool(CreateFunction createFunc, ItemAction onAdd, ItemAction onTake, FreeCondition isFreeCondition)
        : _createFunction(std::move(createFunc)),
          _onAdd(std::move(onAdd)),
          _onTake(std::move(onTake)),
          _isFreeCondition(std::move(isFreeCondition)) {}

    // Puts an item back at the tail. Duplicates are not looked for.
    void Add(T* item) {
        _items.push_back(item);
        if (_onAdd) _onAdd(item);
    }

    // A free stored item, else a brand-new one; either way it goes through onTake.
    T* Get() {
        T* item = nullptr;
        if (_items.empty() || !TryGetFreeItem(item)) item = CreateItem();
        if (_onTake) _onTake(item);
        return item;
    }

    // The stored items, head first.
    const std::vector<T*>& Items() const { return _items; }

private:
    // One pass over the queue: items examined before the free one move to the tail in their
    // order; an unsuccessful pass leaves the queue as it was.
    // Rotated in place rather than popped and pushed one by one, and kept in a vector rather
    // than a deque, whose blocks are freed and made again as its tail moves back and forth.
    bool TryGetFreeItem(T*& item) {
        for (std::size_t i = 0; i < _items.size(); ++i) {
            if (!_isFreeCondition(_items[i])) continue;
            item = _items[i];
            std::rotate(_items.begin(), _items.begin() + static_cast<std::ptrdiff_t>(i) + 1, _items.end());
            _items.pop_back();
            return true;
        }
        item = nullptr;
        return false;
    }

    T* CreateItem() { return _createFunction(); }

    CreateFunction _createFunction;
    ItemAction _onAdd;
    ItemAction _onTake;
    FreeCondition _isFreeCondition;
    std::vector<T*> _items;
};

}  // namespace bulwark
