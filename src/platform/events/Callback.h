#pragma once

#include "platform/events/ListenerList.h"

namespace bulwark {

// A combinable delegate field (OnDied, OnCollected, ...): listeners run in the order they were
// combined in; Remove takes out the last matching one; invoking an empty list does nothing.
template <class... Args>
class Callback : public ListenerList<Args...> {
public:
    void Invoke(const Args&... args) { this->Dispatch(args...); }
};

}  // namespace bulwark
