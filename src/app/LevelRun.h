#pragma once

#include <cstdint>
#include <string>

#include "app/CommandLine.h"

namespace bulwark {

class Engine;
struct ReplayFile;

// `--autoplay --levels N`: the bot plays levels from the current scene until it has won N,
// or the time is up; `--replay`: the recorded input is played back instead. Prints one line
// per wave and a summary; writes the report and the recording when asked. Returns the exit code.
int RunLevels(Engine& engine, const AppOptions& options, std::uint32_t seed, const ReplayFile* replay,
              std::string& out, std::string& err);

}  // namespace bulwark
