#include "platform/core/UpdateLists.h"

#include "platform/core/Component.h"

namespace bulwark {

namespace {
constexpr std::uint32_t kNoSlot = UINT32_MAX;
constexpr size_t kPrefetchAhead = 6;

// The lines a pass reads first: the class's table and whether the component has started.
void Prefetch(const Component* c) {
    __builtin_prefetch(c);
    __builtin_prefetch(reinterpret_cast<const char*>(c) + sizeof(Component) - 1);
}
}  // namespace

std::uint32_t& UpdateLists::Slot(Component& c, Kind kind) {
    switch (kind) {
        case kUpdate: return c.updateSlot_;
        case kLate: return c.lateSlot_;
        default: return c.fixedSlot_;
    }
}

void UpdateLists::Register(Component& c) {
    if (c.hooks_ & kHookUpdate) Add(kUpdate, c);
    if (c.hooks_ & kHookLateUpdate) Add(kLate, c);
    if (c.hooks_ & kHookFixedUpdate) Add(kFixed, c);
}

void UpdateLists::Unregister(Component& c) {
    Remove(kUpdate, c);
    Remove(kLate, c);
    Remove(kFixed, c);
}

void UpdateLists::Add(Kind kind, Component& c) {
    std::uint32_t& slot = Slot(c, kind);
    if (slot != kNoSlot) return;
    List& list = lists_[kind];
    slot = static_cast<std::uint32_t>(list.items.size());
    list.items.push_back(&c);
}

void UpdateLists::Remove(Kind kind, Component& c) {
    std::uint32_t& slot = Slot(c, kind);
    if (slot == kNoSlot) return;
    List& list = lists_[kind];
    list.items[slot] = nullptr;
    slot = kNoSlot;
    ++list.holes;
    if (!list.running) Compact(kind);
}

template <class Fn>
void UpdateLists::Run(Kind kind, Fn&& call) {
    List& list = lists_[kind];
    list.running = true;
    // Components registered during the pass wait for the next one.
    const size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i) {
        // Components lie all over the heap: ask for the ones a few places on while this one runs.
        if (i + kPrefetchAhead < count) Prefetch(list.items[i + kPrefetchAhead]);
        Component* c = list.items[i];
        if (c && c->started_) call(*c);
    }
    list.running = false;
    if (list.holes > 0) Compact(kind);
}

void UpdateLists::RunUpdate() { Run(kUpdate, [](Component& c) { c.Update(); }); }
void UpdateLists::RunLateUpdate() { Run(kLate, [](Component& c) { c.LateUpdate(); }); }
void UpdateLists::RunFixedUpdate() { Run(kFixed, [](Component& c) { c.FixedUpdate(); }); }

size_t UpdateLists::Count(Kind kind) const { return lists_[kind].items.size() - lists_[kind].holes; }

void UpdateLists::Compact(Kind kind) {
    List& list = lists_[kind];
    // Holes are rare between passes; compact only when they are worth it or the list is short.
    if (list.holes * 8 < list.items.size() && list.items.size() > 64) return;
    size_t out = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
        Component* c = list.items[i];
        if (!c) continue;
        Slot(*c, kind) = static_cast<std::uint32_t>(out);
        list.items[out++] = c;
    }
    list.items.resize(out);
    list.holes = 0;
}

}  // namespace bulwark
