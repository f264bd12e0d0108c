/*
 * Runs the built program through the shell and collects its output and exit code.
 */
#include "support/BulwarkProcess.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace bulwark {

BulwarkRun RunBulwark(const std::string& args) {
    // popen reads only standard output, so the shell folds the error stream into it.
    std::string command = std::string(BULWARK_EXE) + " " + args + " 2>&1";
    BulwarkRun result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) result.output.append(buf.data(), n);
    int status = pclose(pipe);
    // pclose returns a wait status, from which the exit code must be unpacked.
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace bulwark
