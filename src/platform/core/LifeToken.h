#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace bulwark {

class LifeWatch;

// The flag a token and its watches share. Counted by hand (everything that watches lives on the
// main thread), and only made when something first watches: most objects and components are
// never watched, and an enemy has dozens of them.
// Flags come from blocks of their own rather than one heap allocation each.
struct LifeFlag final {
    std::uint32_t refs = 1;
    bool alive = true;

    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;
};

// Held by anything that can die while others still point at it (components, objects).
// Others keep a LifeWatch, which stays valid after the owner is freed. One word: the flag's
// address (once something watches) with the lowest bit set once killed.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;
    ~LifeToken();

    bool IsAlive() const { return (bits_ & kDead) == 0; }
    void Kill() {
        bits_ |= kDead;
        if (LifeFlag* f = Flag()) f->alive = false;
    }
    LifeWatch Watch() const;

private:
    static constexpr std::uintptr_t kDead = 1;
    LifeFlag* Flag() const { return reinterpret_cast<LifeFlag*>(bits_ & ~kDead); }

    mutable std::uintptr_t bits_ = 0;
};

// A cheap "is it still there?" check. A watch that watches nothing reports dead.
class LifeWatch {
public:
    LifeWatch() = default;
    LifeWatch(const LifeWatch& other) : flag_(other.flag_) {
        if (flag_) ++flag_->refs;
    }
    LifeWatch(LifeWatch&& other) noexcept : flag_(std::exchange(other.flag_, nullptr)) {}
    LifeWatch& operator=(const LifeWatch& other) {
        if (other.flag_) ++other.flag_->refs;
        Release();
        flag_ = other.flag_;
        return *this;
    }
    LifeWatch& operator=(LifeWatch&& other) noexcept {
        if (this != &other) {
            Release();
            flag_ = std::exchange(other.flag_, nullptr);
        }
        return *this;
    }
    ~LifeWatch() { Release(); }

    bool IsAlive() const { return flag_ && flag_->alive; }
    bool Watches() const { return flag_ != nullptr; }
    bool SameAs(const LifeWatch& other) const { return flag_ == other.flag_; }

private:
    friend class LifeToken;
    explicit LifeWatch(LifeFlag* flag) : flag_(flag) { ++flag_->refs; }
    void Release() {
        if (flag_ && --flag_->refs == 0) delete flag_;
        flag_ = nullptr;
    }
    LifeFlag* flag_ = nullptr;
};

inline LifeToken::~LifeToken() {
    LifeFlag* f = Flag();
    if (!f) return;
    // A token freed without Kill still reads as dead through its watches.
    f->alive = false;
    if (--f->refs == 0) delete f;
}

inline LifeWatch LifeToken::Watch() const {
    LifeFlag* f = Flag();
    if (!f) {
        f = new LifeFlag;
        f->alive = IsAlive();
        bits_ = reinterpret_cast<std::uintptr_t>(f) | (bits_ & kDead);
    }
    return LifeWatch(f);
}

// Anything that exposes `LifeWatch Life() const` is watched by the events it listens to.
template <class T>
concept HasLife = requires(const T& t) {
    { t.Life() } -> std::same_as<LifeWatch>;
};

}  // namespace bulwark
