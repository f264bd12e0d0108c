#pragma once

#include <cstddef>

namespace bulwark {

// What the last frame cost the renderer.
struct RenderStats {
    int drawCalls = 0;
    std::size_t meshInstances = 0;
    std::size_t billboards = 0;
    std::size_t uiQuads = 0;
    // Gathering and submitting on the calling thread (with a software renderer this includes
    // the driver's vertex work, which runs on that thread).
    double cpuMilliseconds = 0;
    double collectMilliseconds = 0;  // the walk of the scenes alone
};

}  // namespace bulwark
