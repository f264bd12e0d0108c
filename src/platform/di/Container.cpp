/*
 * Reports a failed container lookup as an error in the log, with the type's name made readable
 * first.
 */
#include "platform/di/Container.h"

#include <cstdlib>
#include <cxxabi.h>

#include "platform/core/Log.h"

namespace bulwark {

namespace {
// "bulwark::Wallet" rather than the compiler's mangled "N7bulwark6WalletE".
std::string ReadableTypeName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Copied before the buffer is freed; if demangling fails, the mangled name is used instead.
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}
}  // namespace

void Container::ReportMissing(const char* typeName) {
    Log::Error("Nothing is bound in the container for " + ReadableTypeName(typeName));
}

}  // namespace bulwark
