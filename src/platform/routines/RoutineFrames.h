#pragma once

#include <cstddef>

namespace bulwark {

// Where routine frames live. Routines are started again and again in play (an aim switching
// targets, an effect replayed on every hit), so a frame that ends goes onto a free list of its
// size and the next routine of that size takes it instead of the heap. Small frames only; the
// lists keep at most as many frames as were ever alive at once.
class RoutineFrames {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
    // Frames waiting on the lists of this thread.
    static std::size_t Kept();
};

}  // namespace bulwark
