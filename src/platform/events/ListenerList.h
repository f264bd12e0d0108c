#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/LifeToken.h"

namespace bulwark {

using ListenerId = std::uint64_t;

// How many raises are running in this process (any event, any engine): freeing objects outright
// is refused while one runs, since the raising code may still read the freed sender.
class DispatchDepth {
public:
    static int Current() { return depth_; }

private:
    template <class...>
    friend class ListenerList;
    inline static int depth_ = 0;
};

// Where a list lives, for subscriptions that may outlive it (Subscription.h). Shared by the
// list and its subscriptions and counted by hand (main thread only); freed with the last of them.
struct ListenerHome {
    void* list = nullptr;  // null once the list is gone
    bool (*remove)(void* list, ListenerId id) = nullptr;
    std::uint32_t refs = 1;

    void Retain() { ++refs; }
    static void Release(ListenerHome* home) {
        if (home && --home->refs == 0) delete home;
    }
};

// The shared machinery of Event and Callback: an ordered list of listeners, each a member
// function of an owner or a callable. Raising works on a logical snapshot: listeners added or
// removed while a raise runs take part from the next raise on. A listener whose owner has a
// life (components) and is dead is skipped, and swept from the list later.
template <class... Args>
class ListenerList {
public:
    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    ~ListenerList() {
        // A listener may free the list's owner in the middle of a raise: the raises still on
        // the stack learn it here and stop touching the list.
        // A callable running now is freed by the outermost raise running it, once it returns.
        for (DispatchFrame* f = frames_; f; f = f->outer) {
            f->listAlive = false;
            for (DispatchFrame* inner = frames_; inner != f; inner = inner->outer)
                if (inner->running == f->running) inner->running = nullptr;
            for (Entry& e : entries_)
                if (f->running && e.invoker.Fn() == f->running) e.invoker.SetFn(nullptr);
        }
        if (home_) home_->list = nullptr;
        ListenerHome::Release(home_);
        depth_ = 0;
        Clear();
    }

    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    ListenerId Add(T* owner, M method) {
        static_assert(sizeof(M) <= kMethodBytes, "member function pointer too large");
        Entry e = MakeEntry(owner);
        std::memcpy(e.invoker.method, &method, sizeof(M));
        e.invoker.thunk = [](const Invoker& inv, const Args&... args) {
            M m;
            std::memcpy(&m, inv.method, sizeof(M));
            (static_cast<T*>(inv.owner)->*m)(args...);
        };
        return Push(std::move(e));
    }

    template <class T, class F>
        requires(!std::is_member_function_pointer_v<std::decay_t<F>> && std::is_invocable_v<F&, const Args&...>)
    ListenerId Add(T* owner, F&& fn) {
        Entry e = MakeEntry(owner);
        e.invoker.thunk = &CallFn;
        e.invoker.SetFn(new CallableOf<std::decay_t<F>>(std::forward<F>(fn)));
        return Push(std::move(e));
    }

    // A listener without an owner: it lives until removed by id.
    template <class F>
        requires std::is_invocable_v<F&, const Args&...>
    ListenerId Add(F&& fn) {
        return Add(static_cast<void*>(nullptr), std::forward<F>(fn));
    }

    // Removes the last matching (owner, method) listener. Returns whether one was found.
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    bool Remove(T* owner, M method) {
        unsigned char bytes[kMethodBytes] = {};
        std::memcpy(bytes, &method, sizeof(M));
        for (size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (e.removedAt == kNever && e.invoker.owner == static_cast<const void*>(owner) && !e.invoker.Fn() &&
                std::memcmp(e.invoker.method, bytes, kMethodBytes) == 0) {
                RemoveAt(i);
                return true;
            }
        }
        return false;
    }

    bool Remove(ListenerId id) {
        // Entries keep the order they were added in, so their ids (the clock at their adding)
        // ascend: a crowd taking its listeners off one list (a building fell) would otherwise
        // scan it once per listener.
        auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const Entry& e, ListenerId wanted) { return e.addedAt < wanted; });
        if (it == entries_.end() || it->addedAt != id || it->removedAt != kNever) return false;
        RemoveAt(static_cast<size_t>(it - entries_.begin()));
        return true;
    }

    // Removes every listener of an owner.
    void RemoveAll(const void* owner) {
        for (size_t i = entries_.size(); i-- > 0;)
            if (entries_[i].invoker.owner == owner && entries_[i].removedAt == kNever) RemoveAt(i);
    }

    void Clear() {
        if (depth_ > 0) {
            for (size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].removedAt == kNever) RemoveAt(i);
            return;
        }
        for (Entry& e : entries_) delete e.invoker.Fn();
        entries_.clear();
    }

    // Listeners that a raise started now would call.
    size_t Count() const {
        size_t n = 0;
        for (const Entry& e : entries_)
            if (e.removedAt == kNever && (!e.watch.Watches() || e.watch.IsAlive())) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    // Room for `n` listeners and the list's home for subscriptions, made now: a list that is
    // filled and emptied again in play (ranges taking and letting go of a pooled enemy) then
    // never grows there.
    void Reserve(size_t n) {
        entries_.reserve(n);
        MadeHome();
    }

    // The list's place for subscriptions, made on first use; the caller takes a share of it.
    ListenerHome* Home() {
        MadeHome()->Retain();
        return home_;
    }

protected:
    ListenerHome* MadeHome() {
        if (!home_) {
            home_ = new ListenerHome;
            home_->list = this;
            home_->remove = [](void* list, ListenerId id) { return static_cast<ListenerList*>(list)->Remove(id); };
        }
        return home_;
    }

    void Dispatch(const Args&... args) {
        const std::uint64_t stamp = ++clock_;
        const size_t count = entries_.size();
        DispatchFrame frame{frames_};
        frames_ = &frame;
        ++depth_;
        ++DispatchDepth::depth_;
        for (size_t i = 0; i < count; ++i) {
            const Entry& e = entries_[i];
            if (e.addedAt >= stamp || e.removedAt < stamp) continue;
            if (e.watch.Watches() && !e.watch.IsAlive()) {
                needsSweep_ = true;
                continue;
            }
            // Copy what the call needs: the listener may add to the list and move its entries.
            Invoker inv = e.invoker;
            frame.running = inv.Fn();
            inv.thunk(inv, args...);
            if (!frame.listAlive) {
                --DispatchDepth::depth_;
                delete frame.running;
                return;  // the list went with its owner; nothing of it may be read now
            }
        }
        --DispatchDepth::depth_;
        frames_ = frame.outer;
        if (--depth_ == 0 && needsSweep_) Sweep();
    }

private:
    static constexpr size_t kMethodBytes = 2 * sizeof(void*);
    static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

    struct Callable {
        virtual ~Callable() = default;
        virtual void Call(const Args&... args) = 0;
    };
    template <class F>
    struct CallableOf final : Callable {
        template <class G>
        explicit CallableOf(G&& g) : f(std::forward<G>(g)) {}
        void Call(const Args&... args) override { f(args...); }
        F f;
    };

    struct Invoker;
    using Thunk = void (*)(const Invoker&, const Args&...);
    // A member function's pointer or, for a callable, the callable: a listener is one or the
    // other, so they share their bytes (an entry is 56 bytes, and an enemy is on dozens of lists).
    struct Invoker {
        Thunk thunk = nullptr;
        void* owner = nullptr;
        alignas(void*) unsigned char method[kMethodBytes] = {};

        Callable* Fn() const {
            if (thunk != &CallFn) return nullptr;
            Callable* fn;
            std::memcpy(&fn, method, sizeof fn);
            return fn;
        }
        void SetFn(Callable* fn) { std::memcpy(method, &fn, sizeof fn); }
    };
    static void CallFn(const Invoker& inv, const Args&... args) { inv.Fn()->Call(args...); }
    struct Entry {
        Invoker invoker;
        LifeWatch watch;  // watches nothing for a listener without a life
        // The list's clock when added, which is also the listener's id: the clock moves on
        // with every add as well as every raise, so no two listeners of a list share it.
        std::uint64_t addedAt = 0;
        std::uint64_t removedAt = kNever;
    };

    template <class T>
    Entry MakeEntry(T* owner) {
        Entry e{};
        e.invoker.owner = const_cast<void*>(static_cast<const void*>(owner));
        if constexpr (HasLife<T>) {
            if (owner) {
                e.watch = owner->Life();
            }
        }
        return e;
    }

    ListenerId Push(Entry&& e) {
        // Above every raise's stamp so far: a raise running now leaves the new listener out.
        e.addedAt = ++clock_;
        entries_.push_back(std::move(e));
        return entries_.back().addedAt;
    }

    void RemoveAt(size_t i) {
        if (depth_ > 0) {
            entries_[i].removedAt = clock_;
            needsSweep_ = true;
            return;
        }
        delete entries_[i].invoker.Fn();
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    }

    void Sweep() {
        needsSweep_ = false;
        size_t out = 0;
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (e.removedAt != kNever || (e.watch.Watches() && !e.watch.IsAlive())) {
                delete e.invoker.Fn();
                continue;
            }
            if (out != i) entries_[out] = std::move(e);
            ++out;
        }
        entries_.resize(out);
    }

    struct DispatchFrame {
        DispatchFrame* outer;
        Callable* running = nullptr;
        bool listAlive = true;
    };

    std::vector<Entry> entries_;
    DispatchFrame* frames_ = nullptr;  // the raises running now, innermost first
    ListenerHome* home_ = nullptr;  // one share, given up with the list
    std::uint64_t clock_ = 0;
    int depth_ = 0;
    bool needsSweep_ = false;
};

}  // namespace bulwark
