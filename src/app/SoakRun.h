#pragma once

#include <cstdint>
#include <string>

#include "app/CommandLine.h"

namespace bulwark {

class Engine;

// `--soak WAVES`: sieges of the loaded level one after another, the autoplay bot fighting with
// the hero, each until the castle falls, every wave is over or ten simulated minutes pass; the
// level is loaded afresh for the next, until WAVES waves have been begun (or --seconds of
// simulated time are over). Prints the resident memory at the start and after every 50
// waves, then a summary. Returns the exit code.
int RunSoak(Engine& engine, const AppOptions& options, std::string& out, std::string& err);

// This process's resident memory in KiB (0 where the system does not tell).
std::uint64_t ResidentKilobytes();

}  // namespace bulwark
