#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/routines/CoroutineCompat.h"
#include "platform/routines/RoutineFrames.h"
#include "platform/routines/Waits.h"

namespace bulwark {

class Routine;

// The wait a suspended routine sits on.
struct RoutineWait {
    enum class Kind { None, Seconds, Realtime, NextFrame, Until, While, FixedUpdate, Child };
    Kind kind = Kind::None;
    double seconds = 0;
    double beganAt = 0;          // scaled or real time, as the kind says
    std::uint64_t beganFrame = 0;
    std::uint64_t beganFixedStep = 0;
    std::function<bool()> predicate;
};

// A resumable routine (C++20 coroutine). Lazily started: nothing runs until a component's
// StartCoroutine, or an awaiting routine, resumes it. Move-only; the owner destroys the frame.
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait;
        Handle child;  // the nested routine this one awaits, owned

        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Free(frame, size); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        ~promise_type() {
            if (child) child.destroy();
        }

        struct WaitAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) const noexcept {}
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitUntil&& w);
        WaitAwaiter await_transform(const WaitUntil& w) { return await_transform(WaitUntil{w}); }
        WaitAwaiter await_transform(WaitWhile&& w);
        WaitAwaiter await_transform(const WaitWhile& w) { return await_transform(WaitWhile{w}); }
        WaitAwaiter await_transform(WaitForFixedUpdate);

        struct ChildAwaiter {
            promise_type* parent;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) const;
            void await_resume() const noexcept {}
        };
        // Runs the nested routine at once up to its first wait; the caller resumes no earlier
        // than the next routine update after the nested one has ended.
        ChildAwaiter await_transform(Routine&& nested);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace bulwark
