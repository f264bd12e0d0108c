#pragma once

#include <cstdint>
#include <string>

#include <filesystem>

#include "app/CommandLine.h"

namespace bulwark {

struct RunSummary {
    std::uint64_t frames = 0;
    double simulatedSeconds = 0;
    double wallSeconds = 0;
    std::uint32_t seed = 0;

    std::string ToLine() const;
};

// Opens the preference store, then runs the engine on the manual clock. Returns the exit code.
// A seed from the clock, for runs not given one (printed, so the run can be repeated).
std::uint32_t ClockSeed();

int RunApp(const AppOptions& options, std::string& out, std::string& err);

struct ReplayFile;
// RunApp once the options are settled (a replay's seed and scene taken in).
int RunScene(const AppOptions& options, const std::filesystem::path& content, const ReplayFile* replay,
             std::string& out, std::string& err);

}  // namespace bulwark
