/*
 * Reads a fuzz run's size and seed from the environment and ends the process when one input runs
 * too long. The watchdog's constructor installs the SIGALRM handler, each Next restarts the alarm
 * and the destructor cancels it. Its state is global, so only one watchdog can work at a time.
 */
#include "support/Fuzzing.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bulwark {

namespace {

// Written before each input, so the alarm handler has only to write it out.
char gHangLine[256];

void OnAlarm(int) {
    ssize_t ignored = write(STDERR_FILENO, gHangLine, std::strlen(gHangLine));
    (void)ignored;
    // write and _exit may be called from a signal handler, unlike printf and exit.
    _exit(124);
}

const char* gFuzzer = "";
std::uint32_t gSeed = 0;

}  // namespace

int FuzzCount(int inSuite) {
    const char* text = std::getenv("BULWARK_FUZZ_COUNT");
    if (!text || !*text) return inSuite;
    long count = std::strtol(text, nullptr, 10);
    // Zero, negative or non-numeric text falls back to inSuite.
    return count > 0 ? static_cast<int>(count) : inSuite;
}

std::uint32_t FuzzSeed(std::uint32_t inSuite) {
    const char* text = std::getenv("BULWARK_FUZZ_SEED");
    if (!text || !*text) return inSuite;
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
}

FuzzWatchdog::FuzzWatchdog(const char* fuzzer, std::uint32_t seed, unsigned seconds) : seconds_(seconds) {
    gFuzzer = fuzzer;
    gSeed = seed;
    signal(SIGALRM, OnAlarm);
}

FuzzWatchdog::~FuzzWatchdog() {
    alarm(0);
    signal(SIGALRM, SIG_DFL);
}

void FuzzWatchdog::Next(long input) {
    std::snprintf(gHangLine, sizeof gHangLine, "fuzz: HANG in %s: seed %u input %ld took over %u s\n", gFuzzer,
                  gSeed, input, seconds_);
    alarm(seconds_);
}

}  // namespace bulwark
