#pragma once

#include <string>

namespace bulwark {

struct BulwarkRun {
    int code = -1;       // exit code, -1 when it did not exit normally
    std::string output;  // stdout and stderr together
};

// Runs the built bulwark program with the given (shell-quoted) arguments and waits for it.
BulwarkRun RunBulwark(const std::string& args);

}  // namespace bulwark
