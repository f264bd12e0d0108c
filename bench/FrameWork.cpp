/*
 * Measures a stretch of work on one thread as the difference between two readings of running
 * clocks. The constructor starts the instruction counter for the thread that calls it, so Now and
 * Since belong on that same thread. If the counter cannot be opened, wall and CPU time still work
 * and instructions read as 0.
 */
#include "FrameWork.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace bulwark::bench {

namespace {

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

FrameWork::FrameWork() {
    perf_event_attr attr{};
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.exclude_kernel = 1;  // user space only: allowed at the default paranoia level
    attr.exclude_hv = 1;
    // This thread only, on whichever CPU it runs.
    const long fd = syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0);
    if (fd < 0) {
        why_ = std::string("perf_event_open refused the instruction counter: ") + std::strerror(errno);
        return;
    }
    fd_ = static_cast<int>(fd);
    // Nothing resets the counter after this, so several marks can overlap.
    ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
    ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
}

FrameWork::~FrameWork() {
    if (fd_ >= 0) close(fd_);
}

std::uint64_t FrameWork::Instructions() const {
    if (fd_ < 0) return 0;
    std::uint64_t count = 0;
    // The counter arrives as a single 64-bit value; a read of any other size counts as failed.
    if (read(fd_, &count, sizeof count) != static_cast<ssize_t>(sizeof count)) return 0;
    return count;
}

FrameWork::Mark FrameWork::Now() const {
    Mark m;
    m.instructions = Instructions();
    m.cpu = ThreadCpuSeconds();
    m.wall = std::chrono::steady_clock::now();
    return m;
}

// Reads in the reverse order of Now, so the wall interval leaves out the cost of the other two
// readings.
FrameCost FrameWork::Since(const Mark& start) const {
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = ThreadCpuSeconds();
    const std::uint64_t instructions = Instructions();
    return {std::chrono::duration<double>(wall - start.wall).count(), cpu - start.cpu,
            instructions - start.instructions};
}

}  // namespace bulwark::bench
