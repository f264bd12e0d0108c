/*
 * Keeps listeners with a watch on their lives and calls the live ones from last to first.
 * Listeners may register or unregister while a raise is running.
 */
#include "foundation/GameEvent.h"

#include <algorithm>

#include "foundation/GameEventListener.h"
#include "platform/content/Reflection.h"

namespace bulwark {

void GameEvent::Raise(const GameEventArgs& args) {
    ++_raising;
    for (size_t i = _listeners.size(); i-- > 0;) {
        // A listener may have removed others; carry on from the nearest index still in the list.
        if (i >= _listeners.size()) {
            if (_listeners.empty()) break;
            i = _listeners.size() - 1;
        }
        // Copied, because the call may change the list and move its entries.
        Entry entry = _listeners[i];
        if (entry.life.IsAlive()) entry.listener->OnEventRaise(args);
    }
    // Raises can nest, so dead entries are dropped only when the outermost one ends.
    if (--_raising == 0) std::erase_if(_listeners, [](const Entry& e) { return !e.life.IsAlive(); });
}

void GameEvent::AddListener(GameEventListener* listener) {
    if (!listener || Find(listener) != _listeners.end()) return;
    _listeners.push_back({listener, listener->Life()});
}

void GameEvent::RemoveListener(GameEventListener* listener) {
    auto it = Find(listener);
    if (it != _listeners.end()) _listeners.erase(it);
}

size_t GameEvent::ListenerCount() const {
    return static_cast<size_t>(
        std::count_if(_listeners.begin(), _listeners.end(), [](const Entry& e) { return e.life.IsAlive(); }));
}

std::vector<GameEvent::Entry>::iterator GameEvent::Find(GameEventListener* listener) {
    // Needing a live entry lets a new listener register even at the address of a freed one.
    return std::find_if(_listeners.begin(), _listeners.end(),
                        [listener](const Entry& e) { return e.listener == listener && e.life.IsAlive(); });
}

BULWARK_DATA_ASSET(GameEvent)

}  // namespace bulwark
