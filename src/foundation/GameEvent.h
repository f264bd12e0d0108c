#pragma once

#include <any>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/core/LifeToken.h"

namespace bulwark {

class GameEventListener;

// What a GameEvent hands to its listeners (possibly nothing).
using GameEventArgs = std::vector<std::any>;

// A game-wide event channel that lives as a data asset, so components in different scenes can
// raise and hear it without references to each other.
class GameEvent : public DataAsset {
public:
    // Notifies the listeners last-registered first, so one may unregister itself meanwhile.
    void Raise(const GameEventArgs& args = {});
    // Registers a listener once; a second add changes nothing.
    void AddListener(GameEventListener* listener);
    void RemoveListener(GameEventListener* listener);

    // Registered listeners that are still alive.
    size_t ListenerCount() const;

private:
    struct Entry {
        GameEventListener* listener;
        LifeWatch life;  // the asset outlives scenes; a listener freed without unregistering is skipped
    };
    std::vector<Entry>::iterator Find(GameEventListener* listener);

    std::vector<Entry> _listeners;
    int _raising = 0;
};

}  // namespace bulwark
