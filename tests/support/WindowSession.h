#pragma once

#include <string>

namespace bulwark::test {

// Runs the windowed bulwark under a virtual X display (xvfb-run, Mesa's software GL) while a
// shell script drives the real pointer with xdotool. The script sees $WINDOW, the game window's
// id, once the window is up; the game is started with `gameArgs` and its output collected.
struct WindowSession {
    int code = -1;
    std::string output;  // the game's stdout and stderr
    std::string driverOutput;

    // Whether xvfb-run and xdotool are installed (scripts/setup installs them).
    static bool Available();
    static WindowSession Run(const std::string& gameArgs, const std::string& driverScript);
};

}  // namespace bulwark::test
