/*
 * Counts up from 0 atomically, so no two calls share a number.
 */
#include "platform/core/TypeSlot.h"

#include <atomic>

namespace bulwark {

size_t TypeSlot::Next() {
    static std::atomic<size_t> next{0};
    return next++;
}

}  // namespace bulwark
