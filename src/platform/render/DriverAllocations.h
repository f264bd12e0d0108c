#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace bulwark {

// Mesa's GL driver keeps allocations of its own (the loaded driver, compiled shaders) until the
// process ends and frees them from code it has unloaded by then, which the leak checker of a
// sanitizer build reports as leaks. Allocations made while one of these lives are not checked:
// only calls into the driver are wrapped.
class DriverAllocations {
public:
    DriverAllocations() = default;
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;

private:
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler disabler_;
#endif
};

}  // namespace bulwark
