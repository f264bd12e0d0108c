/*
 * Turns a Detour status word into one NavStatus by testing it in a fixed order, where the first
 * match wins.
 */
#include "platform/navigation/DetourResult.h"

#include <recastnavigation/DetourStatus.h>

namespace bulwark {

NavStatus FromDetourStatus(unsigned int status) {
    if (dtStatusFailed(status)) {
        if (dtStatusDetail(status, DT_OUT_OF_MEMORY)) return NavStatus::OutOfMemory;
        if (dtStatusDetail(status, DT_INVALID_PARAM)) return NavStatus::InvalidParam;
        if (dtStatusDetail(status, DT_WRONG_MAGIC) || dtStatusDetail(status, DT_WRONG_VERSION))
            return NavStatus::WrongData;
        return NavStatus::Failed;
    }
    if (dtStatusInProgress(status)) return NavStatus::InProgress;
    // Detour reports these details together with success, so they are tested before it. If both
    // are set, PartialResult wins.
    if (dtStatusDetail(status, DT_PARTIAL_RESULT)) return NavStatus::PartialResult;
    if (dtStatusDetail(status, DT_OUT_OF_NODES)) return NavStatus::OutOfNodes;
    if (dtStatusSucceed(status)) return NavStatus::Ok;
    return NavStatus::Failed;
}

}  // namespace bulwark
