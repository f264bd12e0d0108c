#include "platform/di/Container.h"

#include "platform/core/Log.h"

namespace bulwark {

void Container::ReportMissing(const char* typeName) {
    Log::Error(std::string("Nothing is bound in the container for ") + typeName);
}

}  // namespace bulwark
