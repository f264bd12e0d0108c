#pragma once

#include <functional>
#include <utility>

#include "foundation/CustomCoroutineBase.h"
#include "platform/events/Callback.h"

namespace bulwark {

// Wraps a routine that takes Args: Start runs it on the owner (stopping a run in progress
// without notifying), and Finished is notified once the routine has run to its end.
template <class... Args>
class CustomCoroutine : public CustomCoroutineBase {
public:
    using RoutineFunction = std::function<Routine(Args...)>;

    Callback<> Finished;

    CustomCoroutine(Component* owner, RoutineFunction routine)
        : CustomCoroutineBase(owner), _routine(std::move(routine)) {}

    void Start(Args... args) {
        Stop();
        Launch(Process(std::move(args)...));
    }

    // Ends a run in progress; Finished is not notified.
    void Stop() { Halt(); }

    ListenerId AddFinished(std::function<void()> callback) override { return Finished.Add(std::move(callback)); }
    bool RemoveFinished(ListenerId id) override { return Finished.Remove(id); }

private:
    // The wrapped routine runs nested, so even one that ends at once is seen to end on the
    // next resumption of the owner's routines, never inside Start.
    Routine Process(Args... args) {
        co_await _routine(std::move(args)...);
        ClearHandle();
        Finished.Invoke();
    }

    RoutineFunction _routine;
};

}  // namespace bulwark
