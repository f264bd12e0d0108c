#pragma once

#include <type_traits>

#include "platform/core/LifeToken.h"

namespace bulwark {

// A reference that knows when its target is gone: Get() is null once the target (a component or
// an object) has been destroyed, so holders need no pointer-plus-watch pair of their own.
//
//   Watched<DamageReciever> target_;
//   target_ = &receiver;                       // or Reset(&receiver)
//   if (DamageReciever* t = target_.Get()) ...  // null after the receiver's object is destroyed
//
// A public `Watched<T>` member of a component is an editor field like `T*` ("@Path:Type").
template <class T>
class Watched {
public:
    using element_type = T;

    Watched() = default;
    Watched(T* target) { Reset(target); }  // NOLINT: a plain pointer converts, like T*
    Watched& operator=(T* target) {
        Reset(target);
        return *this;
    }

    void Reset(T* target = nullptr) {
        if constexpr (HasLife<T>) {
            target_ = target;
            watch_ = target ? target->Life() : LifeWatch{};
        } else {
            static_assert(HasLife<T>, "Watched<T> needs a T with `LifeWatch Life() const`");
        }
    }

    T* Get() const { return watch_.IsAlive() ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Whether a target was set, alive or not.
    bool WasSet() const { return watch_.Watches(); }

    friend bool operator==(const Watched& a, const T* b) { return a.Get() == b; }

private:
    T* target_ = nullptr;
    LifeWatch watch_;
};

template <class T>
struct IsWatched : std::false_type {};
template <class T>
struct IsWatched<Watched<T>> : std::true_type {};

}  // namespace bulwark
