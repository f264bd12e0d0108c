#pragma once

#include <string>

#include "app/CommandLine.h"

namespace bulwark {

class Engine;

// Steps the loaded game `options.frames` frames on the simulated clock and writes the last one,
// drawn off screen at `options.width` x `options.height`, as a PNG. With `options.stats` every
// frame is drawn and the costs per frame are printed. Returns the exit code.
int RunScreenshot(Engine& engine, const AppOptions& options, std::string& out, std::string& err);

}  // namespace bulwark
