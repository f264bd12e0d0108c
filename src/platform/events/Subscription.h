#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/events/ListenerList.h"

namespace bulwark {

// One listener on an event or callback list, taken out when the subscription is reset or
// destroyed. It may outlive its list (a receiver destroyed first): resetting it then does nothing.
//
//   Subscription died_ = Subscription::To(receiver.OnDied, this, &TargetsHolder::ForgetTarget);
//   died_.Reset();   // or let it go out of scope
//
// Components usually let the engine hold them: Component::Subscribe (kept until destroyed) and
// Component::SubscribeWhileEnabled (taken out right after OnDisable).
class Subscription {
public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : home_(std::exchange(other.home_, nullptr)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            home_ = std::exchange(other.home_, nullptr);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    template <class... Args, class... Listener>
    static Subscription To(ListenerList<Args...>& list, Listener&&... listener) {
        Subscription s;
        s.id_ = list.Add(std::forward<Listener>(listener)...);
        s.home_ = list.Home();
        return s;
    }

    // Whether the listener is still on a list that still exists.
    bool Active() const { return home_ && home_->list && id_ != 0; }

    void Reset() {
        ListenerHome* home = std::exchange(home_, nullptr);
        if (home && home->list && id_ != 0) home->remove(home->list, id_);
        ListenerHome::Release(home);
        id_ = 0;
    }

private:
    ListenerHome* home_ = nullptr;  // a share of it
    ListenerId id_ = 0;
};

}  // namespace bulwark
