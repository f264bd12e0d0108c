#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace bulwark {

class Component;

// A programming error: the condition can only fail through a fault in the code, never through
// content or the player. Logs the place and stops the program, in every build type.
//   BULWARK_ASSERT(slot < size_, "slot out of range");
#define BULWARK_ASSERT(cond, message)                                               \
    do {                                                                            \
        if (!(cond)) ::bulwark::AssertFailed(#cond, (message), __FILE__, __LINE__); \
    } while (false)

[[noreturn]] void AssertFailed(std::string_view condition, std::string_view message, const char* file, int line);

// A data guard inside a component's method: when content left something out, log it once for
// this call site and object ("Wave on 'Level/Waves/W1': has a row without an enemy pool") and
// return. BULWARK_GUARD_OR returns `result` from a method that gives a value.
//   BULWARK_GUARD(_prefab, "has no enemy template");
#define BULWARK_GUARD(cond, message) BULWARK_GUARD_OR(cond, message, )
#define BULWARK_GUARD_OR(cond, message, result)                  \
    do {                                                         \
        if (!(cond)) {                                           \
            static ::bulwark::GuardSite bulwark_guard_site_;     \
            bulwark_guard_site_.Report(*this, (message));        \
            return result;                                       \
        }                                                        \
    } while (false)

// The objects one guard has reported, so each is told once.
class GuardSite {
public:
    // Logs "<Type> on '<object path>': <message>" as an error, once per object path.
    void Report(const Component& where, std::string_view message);

private:
    static constexpr size_t kMaxRemembered = 256;
    std::unordered_set<std::string> reported_;
};

}  // namespace bulwark
