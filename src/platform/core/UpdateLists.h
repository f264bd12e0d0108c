#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bulwark {

class Component;

// The components that receive Update, LateUpdate and FixedUpdate. Order is kept; removal
// leaves a hole that is compacted away when no pass is running.
class UpdateLists {
public:
    enum Kind { kUpdate, kLate, kFixed, kKinds };

    void Register(Component& c);
    void Unregister(Component& c);

    void RunUpdate();
    void RunLateUpdate();
    void RunFixedUpdate();
    std::size_t Count(Kind kind) const;

private:
    struct List {
        std::vector<Component*> items;
        std::size_t holes = 0;
        bool running = false;
    };
    static std::uint32_t& Slot(Component& c, Kind kind);
    void Add(Kind kind, Component& c);
    void Remove(Kind kind, Component& c);
    template <class Fn>
    void Run(Kind kind, Fn&& call);
    void Compact(Kind kind);

    List lists_[kKinds];
};

}  // namespace bulwark
