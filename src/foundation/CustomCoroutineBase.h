#pragma once

#include <functional>

#include "platform/core/LifeToken.h"
#include "platform/events/ListenerList.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"

namespace bulwark {

class Component;

// A routine run on an owner component that can be asked whether it runs. The owner's life
// bounds the routine's: deactivating the owner ends the run but leaves the handle set, so
// IsProcessing stays true until the next Start or Stop.
class CustomCoroutineBase {
public:
    explicit CustomCoroutineBase(Component* owner);
    virtual ~CustomCoroutineBase();
    CustomCoroutineBase(const CustomCoroutineBase&) = delete;
    CustomCoroutineBase& operator=(const CustomCoroutineBase&) = delete;

    virtual ListenerId AddFinished(std::function<void()> callback) = 0;
    virtual bool RemoveFinished(ListenerId id) = 0;

    bool IsProcessing() const { return static_cast<bool>(_coroutine); }

protected:
    // Starts the routine on the owner and keeps its handle.
    void Launch(Routine routine);
    // Stops the run in progress, if any, and clears the handle.
    void Halt();
    // Called by the routine itself once its work has ended.
    void ClearHandle() { _coroutine = {}; }

private:
    Component* _owner;
    LifeWatch _ownerLife;
    RoutineHandle _coroutine;
};

}  // namespace bulwark
