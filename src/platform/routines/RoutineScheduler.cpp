/*
 * Keeps a list of started coroutines and resumes each one when its recorded wait is over. Start
 * runs a routine up to its first co_await, where await_transform writes a time-stamped wait into
 * the promise. UpdateFrame and UpdateFixed later go through Advance and Step, which ask Ready
 * whether that wait has ended. Ended states are moved to a reuse list by Compact, which is held
 * back while the list is being walked. The clock must be moved forward before an update pass,
 * because a wait is not ready in the frame or fixed step that stamped it.
 */
#include "platform/routines/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace bulwark {

namespace {
// Live schedulers, the newest last (one per engine, which may end in any order).
std::vector<RoutineScheduler*>& LiveSchedulers() {
    static std::vector<RoutineScheduler*> schedulers;
    return schedulers;
}

// The scheduler whose routine runs right now: its clock stamps the waits, whichever engine
// is the newest.
RoutineScheduler* g_resuming = nullptr;

// Resumes a routine on behalf of a scheduler.
void ResumeFor(RoutineScheduler* scheduler, Routine::Handle h) {
    // The previous value is put back afterwards because resumes nest: a routine's body may start
    // another routine, possibly on a different scheduler.
    RoutineScheduler* outer = std::exchange(g_resuming, scheduler);
    h.resume();
    g_resuming = outer;
}

// Waits read the clock once per frame; a hair of tolerance keeps 60 frames of 1/60 s at 1 s.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

// Heap-allocated so that a reference to it survives growth of `states_` while its routine runs.
// `running` means the body is on the call stack, and `owner` becomes null once the routine has
// ended or been told to stop.
struct RoutineScheduler::State {
    Component* owner = nullptr;
    Routine::Handle handle;
    std::uint64_t id = 0;
    bool running = false;
    bool stopped = false;
};

// Registering at the back makes this scheduler the one Current() returns until a newer one
// appears.
RoutineScheduler::RoutineScheduler() { LiveSchedulers().push_back(this); }

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : states_) {
        if (s->handle) s->handle.destroy();
        if (s->owner) s->owner->DetachRoutine(s->id);
    }
    // Erased by value, not popped, since an older scheduler may be destroyed before a newer one.
    std::erase(LiveSchedulers(), this);
}

RoutineScheduler* RoutineScheduler::Current() { return LiveSchedulers().empty() ? nullptr : LiveSchedulers().back(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    // Returns the empty handle (id 0) without a log entry, unlike the inactive case below.
    if (!routine.Valid() || owner.destroyed_) return {};
    if (!owner.GetGameObject().ActiveInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + owner.GetGameObject().Name() +
                     "' is inactive");
        return {};
    }
    std::unique_ptr<State> state = TakeState();
    state->owner = &owner;
    state->handle = routine.Release();
    // Incremented before use, so the first id is 1 and 0 remains the empty handle.
    state->id = ++nextId_;
    State& s = *state;
    states_.push_back(std::move(state));
    owner.AttachRoutine(s.id);
    RoutineHandle handle{s.id};
    // Marked as running so that a stop requested from inside the body only sets a flag instead of
    // destroying the executing frame.
    s.running = true;
    ResumeFor(this, s.handle);
    s.running = false;
    if (s.stopped || s.handle.done()) Finish(s);
    return handle;
}

void RoutineScheduler::Stop(Component& owner, RoutineHandle handle) {
    if (!handle) return;
    for (auto& s : states_) {
        if (s->id != handle.id || s->owner != &owner) continue;
        if (s->handle) StopState(*s);
        // Must leave the loop here: StopState may have compacted `states_` and invalidated the
        // iterators.
        return;
    }
}

void RoutineScheduler::StopAll(Component& owner) {
    if (!owner.HasRoutines()) return;
    // No compaction while the list is walked; the walk below may be inside an update pass.
    const bool wasIterating = std::exchange(iterating_, true);
    for (size_t i = 0; i < states_.size(); ++i)
        if (State& s = *states_[i]; s.owner == &owner && s.handle) StopState(s);
    iterating_ = wasIterating;
    // Only the outermost walk compacts; inside an update pass, the pass does it at its end.
    if (!iterating_) Compact();
}

void RoutineScheduler::StopState(State& s) {
    if (!s.running) {
        Finish(s);
        return;
    }
    // A running routine is stopped at its next wait (its frame is on the stack until then).
    // It lets go of the owner now: the owner may be freed before the routine suspends.
    s.stopped = true;
    if (s.owner) s.owner->DetachRoutine(s.id);
    s.owner = nullptr;
}

bool RoutineScheduler::IsRunning(const Component& owner, RoutineHandle handle) const {
    for (const auto& s : states_)
        if (s->id == handle.id && s->owner == &owner) return s->handle && !s->stopped;
    return false;
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(states_.begin(), states_.end(),
                                             [](const auto& s) { return s->handle && !s->stopped; }));
}

void RoutineScheduler::UpdateFrame() {
    iterating_ = true;
    // The count is fixed up front, so a routine started during the pass is not advanced in it;
    // Start has already run it to its first wait.
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        State& s = *states_[i];
        if (s.handle && !s.stopped) Advance(s, Pass::Frame);
    }
    iterating_ = false;
    Compact();
}

void RoutineScheduler::UpdateFixed() {
    iterating_ = true;
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        State& s = *states_[i];
        if (s.handle && !s.stopped) Advance(s, Pass::Fixed);
    }
    iterating_ = false;
    Compact();
}

void RoutineScheduler::Advance(State& s, Pass pass) {
    s.running = true;
    bool done = Step(s.handle, pass);
    s.running = false;
    if (done || s.stopped) Finish(s);
}

// Returns whether the routine has run to its end.
bool RoutineScheduler::Step(Routine::Handle h, Pass pass) {
    auto& p = h.promise();
    // The pass travels down to the innermost waiting child. A parent whose wait began in frame 10
    // and whose child ends in frame 12 resumes in the frame 13 pass, and never in a fixed pass.
    if (p.wait.kind == RoutineWait::Kind::Child) {
        if (p.child && !p.child.done()) {
            Step(p.child, pass);
            return false;
        }
        if (pass != Pass::Frame || clock_.frame <= p.wait.beganFrame) return false;
        if (p.child) p.child.destroy();
        p.child = {};
    } else if (!Ready(p.wait, pass)) {
        return false;
    }
    // Cleared before resuming, because the resumed body stores its next wait in the same field.
    p.wait = RoutineWait{};
    ResumeFor(this, h);
    return h.done();
}

bool RoutineScheduler::Ready(const RoutineWait& w, Pass pass) const {
    using K = RoutineWait::Kind;
    // A wait stamped at fixed step 7 is ready once the clock shows step 8.
    if (pass == Pass::Fixed) return w.kind == K::FixedUpdate && clock_.fixedStep > w.beganFixedStep;
    if (w.kind == K::FixedUpdate || clock_.frame <= w.beganFrame) return false;
    switch (w.kind) {
        case K::None:
        case K::NextFrame: return true;
        // A wait of 0.5 begun at 10.0 ends on the first later frame whose scaled time is about
        // 10.5. Even zero seconds takes until the next frame.
        case K::Seconds: return clock_.scaledTime - w.beganAt >= w.seconds - kTimeTolerance;
        case K::Realtime: return clock_.realTime - w.beganAt >= w.seconds - kTimeTolerance;
        // An empty predicate ends the wait at once, here and in While, rather than being called.
        case K::Until: return !w.predicate || w.predicate();
        case K::While: return !w.predicate || !w.predicate();
        default: return false;
    }
}

void RoutineScheduler::Finish(State& s) {
    if (s.handle) s.handle.destroy();
    s.handle = {};
    s.stopped = true;
    if (s.owner) s.owner->DetachRoutine(s.id);
    s.owner = nullptr;
    // During a walk the ended state stays in its slot, so indexes remain valid.
    if (!iterating_) Compact();
}

// Ended states wait in `spare_` for the next Start, so routines started over and over in play
// take nothing from the heap.
void RoutineScheduler::Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < states_.size(); ++i) {
        // A running state is kept even when ended, since Start or Advance still refers to it. With
        // A, ended B and C, A stays, B goes to `spare_` and C moves to slot 1.
        if (!states_[i]->handle && !states_[i]->running) spare_.push_back(std::move(states_[i]));
        else if (kept++ != i) states_[kept - 1] = std::move(states_[i]);
    }
    states_.resize(kept);
}

std::unique_ptr<RoutineScheduler::State> RoutineScheduler::TakeState() {
    if (spare_.empty()) return std::make_unique<State>();
    std::unique_ptr<State> state = std::move(spare_.back());
    spare_.pop_back();
    *state = State{};
    return state;
}

// --- waits ---------------------------------------------------------------------------------

namespace {
RoutineWait Stamp(RoutineWait::Kind kind) {
    RoutineWait w;
    w.kind = kind;
    // With no scheduler at all, the stamps keep their defaults.
    if (auto* sched = g_resuming ? g_resuming : RoutineScheduler::Current()) {
        const auto& c = sched->Now();
        w.beganFrame = c.frame;
        w.beganFixedStep = c.fixedStep;
        w.beganAt = kind == RoutineWait::Kind::Realtime ? c.realTime : c.scaledTime;
    }
    return w;
}
}  // namespace

using Promise = Routine::promise_type;

Promise::WaitAwaiter Promise::await_transform(WaitForSeconds w) {
    // Stamp replaces the whole wait record, so the duration or predicate has to be set after it.
    wait = Stamp(RoutineWait::Kind::Seconds);
    wait.seconds = w.seconds;
    return {};
}
Promise::WaitAwaiter Promise::await_transform(WaitForSecondsRealtime w) {
    wait = Stamp(RoutineWait::Kind::Realtime);
    wait.seconds = w.seconds;
    return {};
}
Promise::WaitAwaiter Promise::await_transform(NextFrame) {
    wait = Stamp(RoutineWait::Kind::NextFrame);
    return {};
}
Promise::WaitAwaiter Promise::await_transform(WaitUntil&& w) {
    wait = Stamp(RoutineWait::Kind::Until);
    wait.predicate = std::move(w.predicate);
    return {};
}
Promise::WaitAwaiter Promise::await_transform(WaitWhile&& w) {
    wait = Stamp(RoutineWait::Kind::While);
    wait.predicate = std::move(w.predicate);
    return {};
}
Promise::WaitAwaiter Promise::await_transform(WaitForFixedUpdate) {
    wait = Stamp(RoutineWait::Kind::FixedUpdate);
    return {};
}

Promise::ChildAwaiter Promise::await_transform(Routine&& nested) {
    // Frees a child still held from before, as its handle is about to be overwritten.
    if (child) child.destroy();
    child = nested.Release();
    wait = Stamp(RoutineWait::Kind::Child);
    return ChildAwaiter{this};
}

void Promise::ChildAwaiter::await_suspend(Handle) const {
    // Runs the child to its first wait while the parent is suspended, under the same `g_resuming`,
    // so both are stamped by one clock. A child that finishes right here still leaves the parent
    // waiting for a later frame.
    if (parent->child) parent->child.resume();
}

}  // namespace bulwark
