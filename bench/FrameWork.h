#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace bulwark::bench {

// What one stretch of this thread cost, three ways: wall time (what a player waits, and what
// a busy machine inflates), the thread's own CPU time (no preemption, no other process's
// turn), and the user-space instructions it retired (the work itself, free of the host's
// clock and cache noise) where the machine lets a process count them.
struct FrameCost {
    double wall = 0;                // seconds
    double cpu = 0;                 // seconds of this thread's CPU time
    std::uint64_t instructions = 0; // retired in user space; 0 when they are not counted
};

// Reads the three clocks of the calling thread. Instructions come from a hardware counter
// opened with perf_event_open on this thread; a kernel or virtual machine that refuses it
// leaves them uncounted, and Why() says what it answered.
class FrameWork {
public:
    FrameWork();
    ~FrameWork();
    FrameWork(const FrameWork&) = delete;
    FrameWork& operator=(const FrameWork&) = delete;

    bool CountsInstructions() const { return fd_ >= 0; }
    const std::string& Why() const { return why_; }

    // A point to measure from, and the cost since it.
    struct Mark {
        std::chrono::steady_clock::time_point wall;
        double cpu = 0;
        std::uint64_t instructions = 0;
    };
    Mark Now() const;
    FrameCost Since(const Mark& start) const;

private:
    std::uint64_t Instructions() const;

    int fd_ = -1;
    std::string why_;
};

}  // namespace bulwark::bench
