#pragma once

#include "platform/events/ListenerList.h"

namespace bulwark {

// A multicast event: listeners run synchronously, in the order they subscribed.
// Reference-type arguments are passed as pointers (Event<Attacker*>).
template <class... Args>
class Event : public ListenerList<Args...> {
public:
    void Raise(const Args&... args) { this->Dispatch(args...); }
};

}  // namespace bulwark
