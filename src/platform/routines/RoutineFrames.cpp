#include "platform/routines/RoutineFrames.h"

#include <new>
#include <utility>

namespace bulwark {

namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KB are kept

struct FreeFrame {
    FreeFrame* next;
};

// Set once this thread's lists are gone: a routine freed later (a static that outlives them)
// goes straight back to the heap.
thread_local bool t_listsGone = false;

struct FreeLists {
    FreeFrame* heads[kClasses] = {};
    std::size_t kept = 0;
    ~FreeLists() {
        for (FreeFrame*& head : heads)
            while (head) ::operator delete(std::exchange(head, head->next));
        t_listsGone = true;
    }
};

FreeLists& Lists() {
    thread_local FreeLists lists;
    return lists;
}

// Frames of 1..64 bytes are class 0, 65..128 class 1, and so on.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses || t_listsGone) return ::operator new(size);
    FreeLists& lists = Lists();
    if (FreeFrame* frame = lists.heads[c]) {
        lists.heads[c] = frame->next;
        --lists.kept;
        return frame;
    }
    return ::operator new((c + 1) * kGrain);
}

void RoutineFrames::Free(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses || t_listsGone) {
        ::operator delete(frame);
        return;
    }
    FreeLists& lists = Lists();
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = lists.heads[c];
    lists.heads[c] = f;
    ++lists.kept;
}

std::size_t RoutineFrames::Kept() { return t_listsGone ? 0 : Lists().kept; }

}  // namespace bulwark
