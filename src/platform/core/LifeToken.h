#pragma once

#include <memory>

namespace bulwark {

class LifeWatch;

// Held by anything that can die while others still point at it (components, objects).
// Others keep a LifeWatch, which stays valid after the owner is freed.
class LifeToken {
public:
    LifeToken() : flag_(std::make_shared<bool>(true)) {}
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    bool IsAlive() const { return *flag_; }
    void Kill() { *flag_ = false; }
    LifeWatch Watch() const;

private:
    std::shared_ptr<bool> flag_;
};

// A cheap "is it still there?" check. A watch that watches nothing reports dead.
class LifeWatch {
public:
    LifeWatch() = default;
    bool IsAlive() const { return flag_ && *flag_; }
    bool Watches() const { return static_cast<bool>(flag_); }
    bool SameAs(const LifeWatch& other) const { return flag_ == other.flag_; }

private:
    friend class LifeToken;
    explicit LifeWatch(std::shared_ptr<const bool> flag) : flag_(std::move(flag)) {}
    std::shared_ptr<const bool> flag_;
};

inline LifeWatch LifeToken::Watch() const { return LifeWatch(flag_); }

// Anything that exposes `LifeWatch Life() const` is watched by the events it listens to.
template <class T>
concept HasLife = requires(const T& t) {
    { t.Life() } -> std::same_as<LifeWatch>;
};

}  // namespace bulwark
