#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/routines/Routine.h"

namespace bulwark {

class Component;

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Runs every started routine: once per frame after the updates, and after each physics step
// for those waiting on the fixed update.
class RoutineScheduler {
public:
    struct Clock {
        double scaledTime = 0;
        double realTime = 0;
        std::uint64_t frame = 0;
        std::uint64_t fixedStep = 0;
    };

    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. The handle stays valid as an id after it ends.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(Component& owner, RoutineHandle handle);
    void StopAll(Component& owner);
    bool IsRunning(const Component& owner, RoutineHandle handle) const;

    void UpdateFrame();
    void UpdateFixed();

    Clock& MutableClock() { return clock_; }
    const Clock& Now() const { return clock_; }
    size_t RunningCount() const;

    // The scheduler of the current engine, whose clock stamps the waits.
    static RoutineScheduler* Current();

private:
    struct State;
    enum class Pass { Frame, Fixed };

    void Advance(State& state, Pass pass);
    bool Step(Routine::Handle handle, Pass pass);
    bool Ready(const RoutineWait& wait, Pass pass) const;
    void StopState(State& state);
    void Finish(State& state);
    void Compact();
    std::unique_ptr<State> TakeState();

    std::vector<std::unique_ptr<State>> states_;
    std::vector<std::unique_ptr<State>> spare_;  // ended, kept for reuse
    Clock clock_;
    std::uint64_t nextId_ = 0;
    bool iterating_ = false;
};

}  // namespace bulwark
