#pragma once

#include <cstdint>
#include <string>

#include "app/CommandLine.h"

namespace bulwark {

struct RunSummary {
    std::uint64_t frames = 0;
    double simulatedSeconds = 0;
    double wallSeconds = 0;

    std::string ToLine() const;
};

// Opens the preference store, then runs the engine on the manual clock. Returns the exit code.
int RunApp(const AppOptions& options, std::string& out, std::string& err);

}  // namespace bulwark
